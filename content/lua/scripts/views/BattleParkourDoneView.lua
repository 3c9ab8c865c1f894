-- The parkour course's result: won or lost, the wave the battle goes on with (shown one-based) and the
-- rewards collected on the course. `param` is the stage's BattleParkourDoneParam: isVictory,
-- nextWaveIndex, parkourRewards and onContinueBtnClick.
local BattleParkourDoneView = {}

function BattleParkourDoneView.Describe(param)
    local lines = { param.isVictory and "Course cleared" or "Course lost",
                    string.format("Next wave: %d", (param.nextWaveIndex or 0) + 1) }
    for _, bundle in ipairs(param.parkourRewards or {}) do
        table.insert(lines, string.format("item %d x %d", bundle.itemId or 0, bundle.itemCount or 0))
    end
    return table.concat(lines, "\n")
end

function BattleParkourDoneView.Open(param)
    BattleParkourDoneView.param = param
    BattleParkourDoneView.continued = false
    BattleParkourDoneView.text = BattleParkourDoneView.Describe(param)
end

-- The continue button: the stage's continue action, once, with the result's own flag.
function BattleParkourDoneView.OnContinue()
    local param = BattleParkourDoneView.param
    if param == nil or BattleParkourDoneView.continued then return end
    BattleParkourDoneView.continued = true
    param.onContinueBtnClick(param.isVictory)
end

return BattleParkourDoneView
