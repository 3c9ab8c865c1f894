#pragma once

namespace engine {

class RenderTexture;

// A script on a camera's object that works on the camera's finished image (an image effect). After the
// camera's OnPostRender, each enabled receiver on its object is called in component order: the first gets
// the camera's image, each later one the result of the one before, and the last draws into the camera's
// target (null: the screen). Headless, the images are temporaries that only carry their sizes.
class IRenderImageReceiver {
public:
    virtual ~IRenderImageReceiver() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace engine
