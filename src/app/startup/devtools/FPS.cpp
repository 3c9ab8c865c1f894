/*
 * Counts frames in Update and, once the interval has passed, turns the count into a coloured text
 * that OnGUI draws until the next one replaces it.
 */
#include "app/startup/devtools/FPS.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GUI.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

std::string FPS::ColorTag(float value) {
    if (value >= 50.0f) return "<color=#00ff00>";
    if (value >= 30.0f) return "<color=yellow>";
    return "<color=red>";
}

void FPS::Start() {
    f_LastInterval = engine::Time::realtimeSinceStartup();
    i_Frames = 0;
}

void FPS::Update() {
    ++i_Frames;
    const float now = engine::Time::realtimeSinceStartup();
    if (now <= f_LastInterval + f_UpdateInterval) return;
    time = engine::DateTime::Now().ToString("HH:mm:ss");
    // Divides by the time really elapsed, not the nominal interval: 31 frames in 0.51 s give about
    // 60.8.
    fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    const float ms = 1000.0f / std::max(fps, 0.00001f);
    htmlColorTag = ColorTag(fps);
    // The colour tag is opened twice because each of the two lines closes its own.
    m_FPS = engine::Format(
        htmlColorTag + time + "\nFPS:{0:F2} </color>\n" + htmlColorTag + "M S:{1:F2}</color>", fps, ms);
    // Count and start time are reset together, so the next rate covers only new frames.
    i_Frames = 0;
    f_LastInterval = now;
}

void FPS::OnGUI() {
    engine::GUIStyle style;
    style.fontSize = kFontSize;
    engine::GUI::Label(
        engine::Rect(static_cast<float>(engine::Screen::width()) / 2.0f, 100.0f, 250.0f, 250.0f),
        "FPS: " + m_FPS, style);
}

ENGINE_COMPONENT_DEFINE(FPS)
