#pragma once
// Handles: references to objects and components that resolve to nothing once the target is destroyed.
#include <memory>
#include <stdexcept>
#include <string>

namespace velmora {

// Thrown when code uses a reference whose target is gone or was never set; the engine's failure
// boundary logs it and ends the hook or sequence step.
class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

struct LifeToken {
    bool alive = true;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* ptr, std::shared_ptr<LifeToken> life) : ptr_(ptr), life_(std::move(life)) {}
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Required(); }
    T& operator*() const { return *Required(); }
    T* Required() const {
        T* p = get();
        if (!p)
            throw MissingReference("The object of type '" + std::string(T::kTypeName) +
                                   "' has been destroyed or was never set");
        return p;
    }
    // True when the handle was set to something, even if it is gone now.
    bool WasSet() const { return ptr_ != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    template <class U>
    bool operator==(const Handle<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    template <class U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace velmora
