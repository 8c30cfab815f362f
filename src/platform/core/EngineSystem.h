#pragma once
// A service that runs inside the frame beside the components: physics, navigation,
// animation, audio, input, drawing. Each hook runs at its moment of the frame.
namespace sj {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}           // before anything else of the frame (input)
    virtual void fixedStep(float) {}       // after FixedUpdate of every component
    virtual void update() {}               // after Update of every component
    virtual void lateUpdate() {}           // after LateUpdate of every component
    virtual void gui() {}                  // after OnGUI of every component
    virtual void render() {}               // drawing, last step of the frame
    virtual void endFrame() {}             // after drawing (saving, clean-up)
    virtual void sceneWillUnload() {}      // before the objects of a scene are removed
    // The engine is going away before this service: after this call the service must not
    // touch the engine again (not even to remove itself).
    virtual void engineDestroyed() {}
};

}  // namespace sj
