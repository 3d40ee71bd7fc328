#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vector3.h"

#include <string_view>

namespace engine {

/// Placement in the hierarchy: local position (z orders depth), rotation in degrees about z, scale
/// (negative x flips). World values are composed through the parents on demand.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        _localMatrixStale = true;
        OnTransformChanged();
    }
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) {
        _localRotation = degrees;
        _localMatrixStale = true;
        OnTransformChanged();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        _localMatrixStale = true;
        OnTransformChanged();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    Vector3 lossyScale() const;

    /// Made again only after a local value changed: world values compose it up the tree at every read.
    Matrix2D localMatrix() const {
        if (_localMatrixStale) {
            _localMatrix = Matrix2D::TRS(_localPosition.xy(), _localRotation, {_localScale.x, _localScale.y});
            _localMatrixStale = false;
        }
        return _localMatrix;
    }
    Matrix2D localToWorld() const;
    Matrix2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    /// Moves under `parent` (nullptr: a root of the same scene). With worldPositionStays the world placement
    /// is kept by recomputing the local values; without it the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// A descendant by name path ("Panel/Close").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& ancestor) const;

protected:
    /// Subclasses (RectTransform) hear of every change of the local values.
    virtual void OnTransformChanged() {}
    /// After SetParent moved this object; worldPositionStays as passed (false: the local values were kept).
    virtual void OnTransformParentChanged(bool /*worldPositionStays*/) {}

private:
    Vector3 _localPosition{};
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::one();
    mutable Matrix2D _localMatrix;
    mutable bool _localMatrixStale = true;
};

}  // namespace engine
