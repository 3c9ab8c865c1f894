#!/usr/bin/env python3
"""Writes the battle window's template (content/ui/views/battle_view.json) and its widget templates
(content/ui/battle_hud/*.json). Run from the source root after changing a layout here:

    python3 scripts/make_battle_hud_templates.py && python3 scripts/make_remote_content.py

The catalog lists the widget templates under "UIPrefabs/BattleHud/" and the banner clip under
"UIPrefabs/Clips/battle_wave_banner"; the sprites are the atlas "UISprite/Battling".
"""
import json, os
os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
A='UISprite/Battling'
def rt(*extra): return [{"type":"RectTransform"}]+list(extra)
def node(name, comps, children=None, **kw):
    n={"name":name}; n.update(kw); n["components"]=comps
    if children: n["children"]=children
    return n
# The engine's own controls take no designer fields here: texts and sprites are set as the window runs.
def text(name, t="", **kw): return node(name, rt({"type":"Text"}), **kw)
def ltext(name, key, **kw): return node(name, rt({"type":"TextLocalization","fields":{"key":key}}), **kw)
# Sliders run from 0 to 1; the widgets set their values.
def slider(name, v=1.0): return node(name, rt({"type":"Slider"}))
def image(name, sprite=None, **kw):
    return node(name, rt({"type":"Image"}), **kw)
# The groups start shown; the widgets set their alpha as they open.
def group(name, children=None, alpha=1, **kw): return node(name, rt({"type":"CanvasGroup"}), children, **kw)
def ref(path): return {"ref":path}
def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path,'w').write(json.dumps(obj, indent=1, ensure_ascii=False)+"\n")

B="BattleRoot"
def skill_btn(i):
    b=f"{B}/LeftButtonGroup/ActiveSkillBtn{i}"
    return node(f"ActiveSkillBtn{i}", rt({"type":"Image"},{"type":"Button"},
        {"type":"ActiveSkillButton","fields":{"deactiveImage":ref(b+"/Deactive"),"activeImage":ref(b+"/Active"),
         "progressText":ref(b+"/ProgressText"),"progressImage":ref(b+"/Fill"),"button":ref(b)}}),
        [image("Deactive"), image("Active"),
         node("Fill", rt({"type":"Image"})),
         text("ProgressText","100%")], active=False)
U=B+"/UltimateSkillRoot/UltimateSkillBtn"
ultimate=node("UltimateSkillBtn", rt({"type":"Image"},{"type":"Button"},
    {"type":"UltimateSkillButtonSimple","fields":{"activeGraphics":[ref(U+"/ActiveIcon"),ref(U+"/ReadyFrame")],
     "deactiveGraphics":[ref(U+"/DeactiveIcon")],"activeIconImg":ref(U+"/ActiveIcon"),"deactiveIconImg":ref(U+"/DeactiveIcon"),
     "nameText":ref(U+"/Name"),"releaseBtn":ref(U),"progressSlider":ref(U+"/Progress"),"progressText":ref(U+"/ProgressText")}}),
    [image("ActiveIcon"), image("DeactiveIcon"), image("ReadyFrame"), text("Name"), slider("Progress",0), text("ProgressText")])

H="content/ui/battle_hud/"
write(H+"player_info.json", node("PlayerInfo", rt({"type":"CanvasGroup"},
    {"type":"PlayerUnitInfo","fields":{"canvasGroup":ref(""),"runawayRoot":ref("RunawayRoot"),"robotRoot":ref("RobotRoot"),
     "hpRoot":ref("RunawayRoot/HpRoot"),"hpS":ref("RunawayRoot/HpRoot/HpSlider"),"sheildSCW":ref("RunawayRoot/HpRoot/ShieldCW"),
     "sheildSACW":ref("RunawayRoot/HpRoot/ShieldACW"),"hpText":ref("RunawayRoot/HpRoot/HpText"),"lvText":ref("RunawayRoot/HpRoot/LvText"),
     "robotEnergyRoot":ref("RobotRoot/Energy"),"robotEnergySliderLeft":ref("RobotRoot/Energy/Left"),
     "robotEnergySliderRight":ref("RobotRoot/Energy/Right"),"simpleHpRoot":ref("SimpleHp"),"simpleHpBar":ref("SimpleHp")}}),
    [node("RunawayRoot", rt(), [group("HpRoot", [slider("HpSlider"), slider("ShieldCW",0), slider("ShieldACW",0), text("HpText"),
                                                 ltext("LvText","battle_level")], alpha=0)]),
     node("RobotRoot", rt(), [group("Energy", [slider("Left"), slider("Right")], alpha=0)]),
     node("SimpleHp", rt({"type":"CanvasGroup"},
        {"type":"PlayerHPInfo","fields":{"hpS":ref("SimpleHp/Slider"),"m_LineRenderer":ref("SimpleHp/Line"),
         "m_LineAnchorBegin":ref("SimpleHp/LineBegin"),"m_LineAnchorEnd":ref("SimpleHp/LineEnd"),"m_CanvasGroup":ref("SimpleHp")}}),
        [slider("Slider"), node("Line",[{"type":"LineRenderer"}]),
         node("LineBegin", rt(), position=[-40,0,0]), node("LineEnd", rt(), position=[40,0,0])])]))
write(H+"enemy_info.json", node("EnemyInfo", rt({"type":"EnemyUnitInfo","fields":{"entityHpRoot":ref(""),"entityHpPrefab":"UIPrefabs/BattleHud/PartHpBar"}})))
write(H+"part_hp_bar.json", node("PartHpBar", rt({"type":"CommonEntityHPInfo","fields":{"hpS":ref("Slider"),"hpPcntText":ref("Pcnt")}}),
        [slider("Slider"), text("Pcnt")]))
write(H+"shield_info.json", node("ShieldInfo", rt({"type":"CommonHPInfo","fields":{"hpS":ref("Slider"),"sheildFill":ref("Fill")}}),
    [slider("Slider"), node("Fill", rt({"type":"Image"}))]))
write(H+"miss_info.json", node("MissInfo", rt({"type":"Text"},{"type":"MissInfo","fields":{"infoText":ref("")}})))
write(H+"actor_info.json", node("ActorInfo", rt({"type":"CanvasGroup"},
    {"type":"ActorUnitInfo","fields":{"canvasGroup":ref(""),"runawayRoot":ref("Hearts"),
     "hpGroup":[ref(f"Hearts/Heart{i}") for i in range(5)]}}),
    [node("Hearts", rt(), [image(f"Heart{i}", A+"[heart]") for i in range(5)])]))

P="UIPrefabs/BattleHud/"
vc_fields={
 "startRoot":ref("StartRoot"),"enterGroup":ref("StartRoot/EnterGroup"),"enterSprite":ref("StartRoot/EnterGroup/EnterSign"),
 "enterCollider":ref("StartRoot/EnterGroup/EnterSign"),"hintText":ref("StartRoot/EnterGroup/HintText"),
 "battleRoot":ref(B),"runawayInfo":ref("RunawayInfo"),"runawayOverlay":ref("RunawayInfo/Overlay"),
 "starIcon":A+"[star]","battleStarIcon":A+"[battle_star]","starImage":ref(B+"/StarGroup/StarImage"),
 "lvText":ref(B+"/LvAndExpGroup/LvText"),"killText":ref(B+"/KillGroup/KillText"),"waveText":ref(B+"/WaveGroup/WaveText"),
 "topWaveText":ref(B+"/WaveGroup/TopWaveText"),"battleWaveText":ref(B+"/WaveGroup/BattleWaveText"),
 "battleKillText":ref(B+"/KillGroup/BattleKillText"),"starText":ref(B+"/StarGroup/StarText"),
 "diamondText":ref(B+"/DiamondGroup/DiamondText"),"battleLvText":ref(B+"/LvAndExpGroup/BattleLvText"),
 "timeLimitText":ref(B+"/TimeLimitGroup/TimeLimitText"),"totalDamageText":ref(B+"/WorldBossGroup/TotalDamageText"),
 "furyTimeText":ref(B+"/WorldBossGroup/FuryTimeText"),"expSlider":ref(B+"/LvAndExpGroup/ExpSlider"),
 "battleExpSlider":ref(B+"/LvAndExpGroup/BattleExpSlider"),"menuBtn":ref(B+"/MenuBtn"),
 "waveInfo":ref(B+"/WaveInfo"),"waveInfoText":ref(B+"/WaveInfo/WaveInfoText"),"waveInfoAnimation":ref(B+"/WaveInfo"),
 "ultimateSkillRoot":ref(B+"/UltimateSkillRoot"),"leftButtonGroup":ref(B+"/LeftButtonGroup"),
 "ultimateSkillBtn":ref(U),"activeSkillBtn":[ref(f"{B}/LeftButtonGroup/ActiveSkillBtn{i}") for i in range(4)],
 "lvAndExpGroup":ref(B+"/LvAndExpGroup"),"timeLimitGroup":ref(B+"/TimeLimitGroup"),"worldBossGroup":ref(B+"/WorldBossGroup"),
 "waveGroup":ref(B+"/WaveGroup"),"killGroup":ref(B+"/KillGroup"),"starGroup":ref(B+"/StarGroup"),"diamondGroup":ref(B+"/DiamondGroup"),
 "battleExpFullEffect":ref(B+"/LvAndExpGroup/ExpFullEffect"),"killIconImage":ref(B+"/KillGroup/KillIcon"),
 "killIconSprite":A+"[kill_icon]","timeIconSprite":A+"[time_icon]","sceneInfoRoot":ref(B+"/SceneInfoRoot"),
 "playerInfoPrefab":P+"PlayerInfo","enemyInfoPrefab":P+"EnemyInfo","shieldInfoPrefab":P+"ShieldInfo",
 "missInfoPrefab":P+"MissInfo","actorInfoPrefab":P+"ActorInfo","worringImg":ref("InjuryVignette")}
write("content/ui/views/battle_view.json", node("BattleView", rt({"type":"BattleVC","fields":vc_fields}), [
 node("StartRoot", rt({"type":"Canvas"}), [
   node("EnterGroup", rt(), [
     node("EnterSign", [{"type":"SpriteRenderer","fields":{"m_Sprite":A+"[enter_sign]"}},
                        {"type":"BoxCollider","fields":{"m_Size":[0.64,0.64,0.02]}}], layer=5, position=[0,0,10]),
     ltext("HintText","battle_enter_hint", position=[0,-60,0])])]),
 node(B, rt({"type":"Canvas"}), [
   node("SceneInfoRoot", rt()),
   node("LvAndExpGroup", rt(), [ltext("LvText","battle_level"), slider("ExpSlider",0), ltext("BattleLvText","battle_level"),
        slider("BattleExpSlider",0), node("ExpFullEffect", [{"type":"BattleEffect","fields":{"m_Duration":0.8}}], active=False)]),
   node("WaveGroup", rt(), [ltext("WaveText","battle_wave_count"), ltext("BattleWaveText","battle_wave_count"),
                            ltext("TopWaveText","battle_top_wave")]),
   node("KillGroup", rt(), [image("KillIcon", A+"[kill_icon]"), ltext("KillText","battle_kill_count"),
                            ltext("BattleKillText","battle_kill_count")]),
   node("StarGroup", rt(), [image("StarImage", A+"[star]"), text("StarText","0")]),
   node("DiamondGroup", rt(), [text("DiamondText","0")], active=False),
   node("TimeLimitGroup", rt(), [text("TimeLimitText","00:00")], active=False),
   node("WorldBossGroup", rt(), [text("TotalDamageText","0"), text("FuryTimeText")], active=False),
   node("MenuBtn", rt({"type":"Image"},{"type":"Button"})),
   node("WaveInfo", rt({"type":"Animation","fields":{"m_Clip":"UIPrefabs/Clips/battle_wave_banner","m_PlayAutomatically":False,
        "m_Clips":[{"name":"battle_wave_banner","clip":"UIPrefabs/Clips/battle_wave_banner"}]}}),
        [ltext("WaveInfoText","battle_boss_info")]),
   group("UltimateSkillRoot", [ultimate], alpha=0),
   node("LeftButtonGroup", rt({"type":"CanvasGroup"}), [skill_btn(i) for i in range(4)])]),
 node("RunawayInfo", rt({"type":"Canvas"}), [image("Overlay")]),
 image("InjuryVignette", A+"[injury_vignette]")]))
