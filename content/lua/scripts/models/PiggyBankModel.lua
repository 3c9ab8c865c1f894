local PiggyBankModel = { result = { isOpenPiggyBank = false, curGrade = 1, buyTime = 0, curGem = 0 }, maxGems = { 500, 1500, 4000 } }
function PiggyBankModel:GetPiggyBankInfo(callback) if callback then callback(true) end end
function PiggyBankModel:GetPiggyBankResult() return self.result end
function PiggyBankModel:GetMaxGemNum(curGrade) return self.maxGems[curGrade] or 0 end
function PiggyBankModel:RefreshData(data) self.lastData = data end
return PiggyBankModel
