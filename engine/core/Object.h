#pragma once

namespace lf {

class Object;

// Shared liveness record of one object; Ref<T> holds it so a reference
// reads null once its target is gone instead of dangling.
struct ObjectHandle {
    Object* target;
    int refs;
};

// Base of everything a Ref<T> may point at: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle* Handle() const { return _handle; }

protected:
    Object();

private:
    ObjectHandle* _handle;
};

}  // namespace lf
