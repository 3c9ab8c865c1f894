TitanChallengeDataDefs = { STATE = { CLOSE = 0, OPEN = 1, BATTLE = 2 } }
-- delivered by the hot update of version 2
