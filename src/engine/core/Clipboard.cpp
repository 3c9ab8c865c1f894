/*
 * Keeps copied text in one function-local static, so the latest text and the history are replaced
 * together on reset, and tells the run scope whether either holds anything.
 */
#include "engine/core/Clipboard.h"

#include <utility>

#include "engine/core/RunScope.h"

namespace engine {

namespace {

struct ClipboardState {
    std::string buffer;
    std::vector<std::string> copies;
};

ClipboardState& state() {
    static ClipboardState s;
    return s;
}

const RunScope::Entry clipboardEntry(
    "Clipboard", [] { GUIUtility::Reset(); },
    [] { return !state().buffer.empty() || !state().copies.empty(); });

}  // namespace

const std::string& GUIUtility::systemCopyBuffer() { return state().buffer; }

void GUIUtility::SetSystemCopyBuffer(std::string text) {
    // The history takes its copy first, because the move below leaves text unspecified.
    state().copies.push_back(text);
    state().buffer = std::move(text);
}

const std::vector<std::string>& GUIUtility::copies() { return state().copies; }

void GUIUtility::Reset() { state() = ClipboardState(); }

}  // namespace engine
