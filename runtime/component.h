#pragma once
// The component model: objects that own the components made under them, carry
// a name, and take their configuration in a loading phase that ends with
// Loaded().
//
// A component made with an owner must be made with new (or CreateOwned): the
// owner deletes it, the last created first. A component deleted before its
// owner leaves the owner's list on its own.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quotary {

// TComponent: the base of the non-visual parts a window owns: an owner, a
// name, a loading phase in which its configuration is set, and Loaded.
class TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Makes a component of type T owned by this one; this one deletes it.
    template <typename T, typename... Args>
    T& CreateOwned(Args&&... args) {
        return *new T(this, std::forward<Args>(args)...);
    }

    TComponent* Owner() const { return owner_; }
    std::size_t ComponentCount() const { return components_.size(); }
    TComponent* Components(std::size_t index) const { return components_.at(index); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True while stored property values are being applied.
    bool Loading() const { return loading_; }
    // True while the component is being designed rather than run; the owned
    // components follow their owner.
    bool Designing() const { return designing_; }
    void SetDesigning(bool designing);

    // The loading phase: BeginLoading, apply the stored values, EndLoading,
    // which ends the phase and then calls Loaded().
    void BeginLoading() { loading_ = true; }
    void EndLoading();

    // The loading phase around one callable. When it raises, the phase ends
    // without Loaded() and the error propagates.
    template <typename ApplyValues>
    void Load(ApplyValues&& apply_values) {
        BeginLoading();
        try {
            std::forward<ApplyValues>(apply_values)();
        } catch (...) {
            loading_ = false;
            throw;
        }
        EndLoading();
    }

protected:
    // Called once the stored values are in place; overrides call the base first.
    virtual void Loaded() {}

private:
    void RemoveComponent(TComponent* component);

    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
    bool loading_ = false;
    bool designing_ = false;
};

}  // namespace quotary
