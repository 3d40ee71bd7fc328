/*
 * Turns local placement into world placement and back by walking up the parents, and moves objects
 * between the lists that own them. Those links live in GameObject and Scene: an object is owned by
 * its parent's children or, without a parent, by its scene's roots. x and y go through matrices,
 * while z is only added up, so depth ignores rotation and scale. No world value is stored, so
 * moving a parent needs no update below it, and each read costs a step per ancestor.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

Matrix2D Transform::localToWorld() const {
    Matrix2D m = localMatrix();
    // Each ancestor multiplies on the left, so a point passes through this object's own matrix
    // first and the root's last.
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    if (gameObject().parent() == nullptr) return _localPosition;  // what the matrix would give, without it
    float z = _localPosition.z;
    Matrix2D m = localMatrix();
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        m = p->transform().localMatrix() * m;
        z += p->transform()._localPosition.z;
    }
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    // With an unrotated parent at x 10 scaled by 2, world x 14 becomes local x (14 - 10) / 2 = 2.
    // z is a plain difference.
    Vector2 local = p->localToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - p->position().z});
}

float Transform::rotation() const {
    // A plain sum, not wrapped: 270 under a parent at 180 reads 450.
    float r = _localRotation;
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) r += p->transform()._localRotation;
    return r;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        Vector3 ps = p->transform()._localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 w = localToWorld().Apply(local.xy());
    return {w.x, w.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = localToWorld().Inverse().Apply(world.xy());
    return {l.x, l.y, world.z - position().z};
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    if (newParent == parent()) return;

    // Read before the object is unlinked; afterwards the parent chain describes the new place and
    // the old placement is lost.
    const Matrix2D world = localToWorld();
    const float worldZ = position().z;
    Scene* targetScene = newParent ? newParent->gameObject().scene() : self.scene();
    std::unique_ptr<GameObject> owned = self._parent ? Scene::Extract(self._parent->_children, &self)
                                                     : Scene::Extract(self._scene->_roots, &self);
    if (newParent) {
        newParent->gameObject()._children.push_back(std::move(owned));
        self._parent = &newParent->gameObject();
    } else {
        targetScene->_roots.push_back(std::move(owned));
        self._parent = nullptr;
    }
    self.SetSceneRecursive(targetScene);

    if (worldPositionStays) {
        Matrix2D local = newParent ? newParent->localToWorld().Inverse() * world : world;
        // The column length sx is never negative, so a mirror shows only in the determinant's sign
        // and lands in sy. A plain x flip has a = -1, b = 0 and determinant -1: sx is 1, sy is -1
        // and the angle 180, which the branch below turns into angle 0 and scale (-1, 1).
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        float det = local.Determinant();
        float sy = sx != 0.0f ? det / sx : 0.0f;
        _localRotation = std::atan2(local.b, local.a) * Mathf::Rad2Deg;
        _localScale = {sx, sy, _localScale.z};
        _localPosition = {local.tx, local.ty, worldZ - (newParent ? newParent->position().z : 0.0f)};
        _localMatrixStale = true;
        // A mirrored transform decomposes as rotation 180 with negative y; keep the game's x-flip form.
        if (sy < 0.0f && std::fabs(std::fabs(_localRotation) - 180.0f) < 0.01f) {
            _localRotation = 0.0f;
            _localScale = {-sx, -sy, _localScale.z};
        }
        OnTransformChanged();
    }
    // Told in both modes, whereas OnTransformChanged runs only when the local values were
    // recomputed.
    OnTransformParentChanged(worldPositionStays);
    self.RefreshActive();
}

int Transform::childCount() const { return static_cast<int>(gameObject()._children.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()._children;
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<std::size_t>(index)]->transform();
}

// Takes one name per round: "Panel/Close" looks for "Panel" here, then "Close" under it. The first
// child of that name wins and there is no going back to a second "Panel". An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject()._children)
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    const auto& list = self._parent ? self._parent->_children : self._scene->_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& list = self._parent ? self._parent->_children : self._scene->_roots;
    std::unique_ptr<GameObject> owned = Scene::Extract(list, &self);
    // Clamped after the object has left the list: of three siblings two remain, so the huge index
    // from SetAsLastSibling becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

// The walk starts at the object itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* p = &gameObject(); p; p = p->parent())
        if (&p->transform() == &ancestor) return true;
    return false;
}

}  // namespace engine
