-- The sample library screen: builds and drives the "Samples/LibraryScreen" template through the scripts'
-- libraries only. Open(screen) fills it in and starts its tweens; the returned table records what the
-- script saw and did (its listeners keep it up to date), for the host to report.
local M = {}

local NOTE = "library_note.txt"

-- Appends a line to the note in the scripts' folder and reads the note back.
local function Note(state, line)
    CommonUtil.WriteFile(NOTE, line .. "\n", true)
    state.noteLines = select(2, string.gsub(CommonUtil.ReadFile(NOTE), "\n", ""))
end

function M.Open(screen)
    local state = {tab = "A", choice = 0, name = "", rows = 0}
    local opens = CommonUtil.GetLocalDataInt("library.opens", 0) + 1
    CommonUtil.SetLocalDataInt("library.opens", opens)
    state.opens = opens

    -- Texts and images.
    CommonUtil.SetTextAndColor(screen, "Title", "Library sample", QVLua.LuaUIUtil.GetColorByStr("#FFCC00"))
    CommonUtil.SetImageColor(screen, "Icon", QVLua.LuaUIUtil.GetColorByStr("#3366FF"))

    -- A toggle group of two tabs.
    CommonUtil.AddToggleClick(screen, "Tabs/TabA", function(on) if on then state.tab = "A" end end)
    CommonUtil.AddToggleClick(screen, "Tabs/TabB", function(on) if on then state.tab = "B" end end)
    CommonUtil.SetToggleValue(screen, "Tabs/TabB", true)

    -- A dropdown filled from a JSON list.
    CommonUtil.AddDropdownOptions(screen, "Choice", '["Easy", "Normal", "Hard"]', true)
    CommonUtil.AddDropdownOnChange(screen, "Choice", function(v)
        state.choice = v
        if v == 2 then CommonUtil.SetTextColor(screen, "Title", QVLua.LuaUIUtil.GetColorByStr("#FF0000")) end
    end)

    -- An input field whose text becomes the title.
    CommonUtil.AddInputFieldOnChange(screen, "Name", function(t)
        state.name = t
        CommonUtil.SetText(screen, "Title", CommonUtil.FormatText("Hello, {0}", {t}))
    end)
    CommonUtil.SetInputFieldText(screen, "Name", "Pilot")

    -- A scroll list: one row per option on a content taller than its view, then the list scrolls to its end.
    CommonUtil.SetUIHeight(screen, "List/Content", 300)
    for i, option in ipairs({"Easy", "Normal", "Hard"}) do
        CommonUtil.SetText(screen, "List/Content/Row" .. i, i .. ". " .. option)
        state.rows = state.rows + 1
    end
    CommonUtil.DoScrollRectPosY(screen, "List", 0, 0.5, "Linear")

    -- Tweens and fades.
    CommonUtil.DOSizeDelta(screen, "Bar", Vector2({x = 240, y = 16}), 0.5, "OutQuad")
    CommonUtil.DOImageFillAmountFromTo(screen, "Bar", 0, 1, 0.5, "Linear")
    CommonUtil.DoImageFade(screen, "Icon", 0.5, 0.5, "Linear")
    Common.TweenLuaHelper.DoCanvasGroupFade(screen, "", 0, 1, 0.5)

    -- A particle and an animator.
    CommonUtil.PlayParticle(screen, "Spark", false)
    CommonUtil.PlayAnimator(screen, "Badge", "Open")

    Note(state, CommonUtil.FormatText("opened {0} time(s)", {opens}))
    return state
end

return M
