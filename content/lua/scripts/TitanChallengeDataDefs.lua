TitanChallengeDataDefs = { STATE = { CLOSE = 0, OPEN = 1, BATTLE = 2 } }
