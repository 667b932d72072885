#pragma once
#include <array>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace brigade {

// Column-major 4x4, the layout OpenGL takes.
using CameraMatrix = std::array<float, 16>;

// A view into the world from the object's transform, looking along its
// forward (+z, y up). Viewport coordinates run from (0, 0) at the bottom-left
// to (1, 1) at the top-right, with z the distance in front of the camera
// along its forward; screen coordinates are the same in pixels. The pixel
// size is the screen's (Screen), as every camera of the game fills it.
class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera", in the order cameras were
    // enabled; without one, the most recently enabled camera; null when no
    // camera is enabled. A scene that tags its camera always gets it back,
    // and a test or viewer with a single untagged camera still has a main one.
    static Camera* main();
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width over height: the pixel ratio unless set explicitly.
    float aspect() const;
    void SetAspect(float value) { _aspect = value; }
    void ResetAspect() { _aspect = 0; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }

    int pixelWidth() const;
    int pixelHeight() const;

    // A point on the camera plane (z = 0) of a perspective view has no
    // projection; its x and y come out infinite or NaN and test as off screen.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The camera's pose and lens taken once, for many points in a row while
    // neither changes: ToViewport answers exactly what WorldToViewportPoint
    // would, without walking up the camera's hierarchy for each point.
    struct Projection {
        Vector3 position;
        Quaternion inverseRotation;
        float halfHeight = 1;
        float aspect = 1;
        bool orthographic = false;
        Vector3 ToViewport(const Vector3& world) const;
    };
    Projection projection() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance in front of the camera at which to place the point.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // World to OpenGL eye space (which looks down -z), and eye space to clip
    // space; the product maps a world point to normalised device coordinates
    // that agree with WorldToViewportPoint.
    CameraMatrix worldToCameraMatrix() const;
    CameraMatrix projectionMatrix() const;

    ~Camera() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Half the view's height one unit in front (perspective) or in world
    // units (orthographic).
    float HalfHeight() const;

    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _aspect = 0;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    // HalfHeight's tangent, and the field of view it is for.
    mutable float _tangentOf = std::numeric_limits<float>::quiet_NaN();
    mutable float _halfTangent = 0;

    static inline std::vector<Camera*> _enabledCameras;
};

}  // namespace brigade
