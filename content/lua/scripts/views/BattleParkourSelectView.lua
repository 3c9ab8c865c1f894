-- The parkour event's offer: shows how many waves a won course skips and answers the stage once with the
-- player's choice. `data` is the table the stage made: { skip_wave_count = n }.
local BattleParkourSelectView = {}

function BattleParkourSelectView.Describe(data)
    local skip = data and data.skip_wave_count or 0
    return string.format("Run the course and skip %d wave%s?", skip, skip == 1 and "" or "s")
end

-- `finish` is the stage's FinishParkourWaveSelect; the window calls it once, with true to enter.
function BattleParkourSelectView.Answer(data, enter, finish)
    if BattleParkourSelectView.answered then return end
    BattleParkourSelectView.answered = true
    finish(enter == true)
end

function BattleParkourSelectView.Open(data)
    BattleParkourSelectView.answered = false
    BattleParkourSelectView.text = BattleParkourSelectView.Describe(data)
end

return BattleParkourSelectView
