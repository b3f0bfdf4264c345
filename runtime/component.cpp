#include "runtime/component.h"

#include <algorithm>

namespace quotary {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr) {
        owner_->components_.push_back(this);
        designing_ = owner_->designing_;
    }
}

TComponent::~TComponent() {
    // Last created first, so a component never outlives one made before it
    // that it may refer to.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        delete last;  // its destructor takes it off the list
    }
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

void TComponent::SetDesigning(bool designing) {
    designing_ = designing;
    for (TComponent* component : components_) {
        component->SetDesigning(designing);
    }
}

void TComponent::EndLoading() {
    loading_ = false;
    Loaded();
}

void TComponent::RemoveComponent(TComponent* component) {
    const auto it = std::find(components_.rbegin(), components_.rend(), component);
    if (it != components_.rend()) {
        components_.erase(std::next(it).base());
    }
}

}  // namespace quotary
