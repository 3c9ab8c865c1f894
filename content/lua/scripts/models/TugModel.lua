local TugModel = { myMissions = {}, otherMissions = {} }
function TugModel:GetTugInfo(gatherOwnerId, callback) if callback then callback(true) end end
function TugModel:GetMyMissions() return self.myMissions end
function TugModel:GetCurrOtherMissions() return self.otherMissions end
return TugModel
