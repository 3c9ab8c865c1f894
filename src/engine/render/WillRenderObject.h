#pragma once

namespace engine {

class MonoBehaviour;

// A script that wants to hear when the renderer on its object is about to be drawn by a camera (planar
// reflections and refractions render their own cameras from there). During a camera's render, after its
// OnPreCull, every registered script whose object is in the camera's culling mask and has a visible
// renderer is called, with Camera::current() the rendering camera.
class IWillRenderObject {
public:
    virtual ~IWillRenderObject() = default;
    virtual void OnWillRenderObject() = 0;
};

// Scripts register while they are enabled; `script` must also be an IWillRenderObject. Registering twice
// keeps one entry; without an engine nothing is registered.
void AddWillRenderObject(MonoBehaviour* script);
void RemoveWillRenderObject(MonoBehaviour* script);

}  // namespace engine
