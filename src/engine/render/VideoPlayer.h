#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Plays a video into a render texture. Nothing is decoded headless: the source, the target texture and
// the play state are what is observed.
class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT_DECLARED(VideoPlayer)
public:
    RenderTexture* targetTexture() const { return m_TargetTexture.get(); }
    const std::shared_ptr<RenderTexture>& targetTextureShared() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }
    const std::string& url() const { return m_Url; }
    void SetUrl(std::string url) { m_Url = std::move(url); }
    bool isLooping() const { return m_IsLooping; }
    void SetIsLooping(bool on) { m_IsLooping = on; }

    void Play() { isPlaying_ = true; }
    void Pause() { isPlaying_ = false; }
    void Stop() { isPlaying_ = false; }
    bool isPlaying() const { return isPlaying_; }

    std::shared_ptr<RenderTexture> m_TargetTexture;
    std::string m_Url;
    bool m_IsLooping = false;

protected:
    void OnDisable() override { Stop(); }

private:
    bool isPlaying_ = false;

    BOOST_DESCRIBE_CLASS(VideoPlayer, (Behaviour), (m_TargetTexture, m_Url, m_IsLooping), (), ())
};

}  // namespace engine
