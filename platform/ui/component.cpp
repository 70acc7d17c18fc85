/*
 * Implements the ownership tree, the self-clearing references, the bracket around building a form
 * and the table of class factories. A component joins its owner's list in its constructor and
 * leaves it in its destructor, and the owner hears of both through notification. References and
 * watchers are recorded on the component they point at, so its destructor can walk those records
 * and cut each link. Constructors find the active load scope through a thread-local pointer, so
 * components enlist themselves without being handed the scope.
 */
#include "platform/ui/component.h"

#include <algorithm>
#include <stdexcept>

namespace zyl::platform {
namespace {

// The innermost scope on this thread, or null when no form is being built. Scopes chain through
// outer_ and so must end in the reverse order of their start.
thread_local LoadScope* g_load_scope = nullptr;

}  // namespace

std::string upper_ascii(std::string_view s) {
  std::string r(s);
  for (auto& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && upper_ascii(a) == upper_ascii(b);
}

// --- references ---

ComponentRefBase::ComponentRefBase(const ComponentRefBase& other) {
  reset_to(other.target_);
}

ComponentRefBase& ComponentRefBase::operator=(const ComponentRefBase& other) {
  if (this != &other) reset_to(other.target_);
  return *this;
}

ComponentRefBase::~ComponentRefBase() {
  reset_to(nullptr);
}

// Keeps target_ and the target's refs_ list in step. The early return matters: attaching again to
// the same target would list this reference twice.
void ComponentRefBase::reset_to(Component* c) {
  if (target_ == c) return;
  if (target_) target_->detach_ref(this);
  target_ = c;
  if (target_) target_->attach_ref(this);
}

// --- component ---

Component::Component(Component* owner) {
  // Only the Component part exists at this point, so the owner's notification must not use the
  // newcomer as its derived type yet.
  if (owner) owner->insert_component(this);
  if (g_load_scope) g_load_scope->enlist(this);
}

Component::~Component() {
  set_state(ComponentState::csDestroying, true);
  // Owned components die newest first; each removes itself from the list as it goes.
  while (!components_.empty()) {
    Component* c = components_.back();
    delete c;
  }
  // Everyone who asked hears of the death before the owner lets go.
  auto watchers = free_notifies_;
  // Walks a copy, because a watcher may call remove_free_notification from its notification and
  // change free_notifies_.
  for (Component* w : watchers) {
    auto& back = w->free_notifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    w->notification(this, Operation::opRemove);
  }
  free_notifies_.clear();
  if (owner_) owner_->remove_component(this);
  // Written directly and not through reset_to, whose detach_ref would erase from refs_ while this
  // loop walks it.
  for (ComponentRefBase* r : refs_) r->target_ = nullptr;
  refs_.clear();
}

// The component itself is left out of the comparison, so a change of case alone, such as Edit1 to
// EDIT1, is accepted.
void Component::set_name(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && owner_) {
    for (Component* c : owner_->components_) {
      if (c != this && same_text_ignoring_case(c->name_, name)) {
        throw std::invalid_argument("A component named " + name + " already exists");
      }
    }
  }
  name_ = name;
}

Component* Component::component(int index) const {
  if (index < 0 || index >= component_count()) return nullptr;
  return components_[static_cast<size_t>(index)];
}

int Component::component_index() const {
  if (!owner_) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Component* Component::find_component(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (Component* c : components_) {
    if (same_text_ignoring_case(c->name_, name)) return c;
  }
  return nullptr;
}

void Component::for_each_component(const std::function<void(Component&)>& visit) const {
  // A copy, so that a visitor may free what it visits without breaking the walk.
  std::vector<ComponentRef<Component>> list(components_.begin(), components_.end());
  for (auto& ref : list) {
    if (!ref) continue;
    visit(*ref.get());
    // Tested again, because the visitor may have freed the component it was just given.
    if (ref) ref->for_each_component(visit);
  }
}

// Searches each component's whole subtree before the next sibling, so a match deep under an
// earlier sibling wins over a direct match that comes later.
Component* Component::find_component_deep(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (Component* c : components_) {
    if (same_text_ignoring_case(c->name_, name)) return c;
    if (Component* inner = c->find_component_deep(name)) return inner;
  }
  return nullptr;
}

// The old owner hears opRemove before this one hears opInsert. Null and a component already owned
// here are ignored without a notification.
void Component::insert_component(Component* c) {
  if (!c || c->owner_ == this) return;
  if (c->owner_) c->owner_->remove_component(c);
  components_.push_back(c);
  c->owner_ = this;
  notification(c, Operation::opInsert);
}

// When this is called from the destructor of c, its derived parts are already gone, so an override
// of notification should compare the address and not use the object.
void Component::remove_component(Component* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  c->owner_ = nullptr;
  notification(c, Operation::opRemove);
}

void Component::set_designing(bool on) {
  set_state(ComponentState::csDesigning, on);
}

// The link is stored on both sides, so whichever dies first can reach the other and cut it. The
// search keeps a pair from being linked twice.
void Component::free_notification(Component* other) {
  if (!other || other == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), other) == free_notifies_.end()) {
    free_notifies_.push_back(other);
    other->free_notifies_.push_back(this);
  }
}

void Component::remove_free_notification(Component* other) {
  if (!other) return;
  free_notifies_.erase(std::remove(free_notifies_.begin(), free_notifies_.end(), other),
                       free_notifies_.end());
  auto& back = other->free_notifies_;
  back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void Component::loaded() {}

void Component::notification(Component*, Operation) {}

void Component::set_state(ComponentState s, bool on) {
  if (on)
    state_ |= static_cast<unsigned>(s);
  else
    state_ &= ~static_cast<unsigned>(s);
}

void Component::attach_ref(ComponentRefBase* r) {
  refs_.push_back(r);
}

void Component::detach_ref(ComponentRefBase* r) {
  refs_.erase(std::remove(refs_.begin(), refs_.end(), r), refs_.end());
}

// --- load scope ---

LoadScope::LoadScope(Component& root) : outer_(g_load_scope) {
  g_load_scope = this;
  enlist(&root);
}

void LoadScope::enlist(Component* c) {
  c->set_state(ComponentState::csLoading, true);
  c->set_state(ComponentState::csReading, true);
  built_.emplace_back(c);
}

LoadScope::~LoadScope() {
  // Restored before loaded() runs, so components created there go to the outer scope, if there is
  // one, and do not grow built_ during the loops.
  g_load_scope = outer_;
  for (auto& ref : built_) {
    if (ref) {
      ref->set_state(ComponentState::csReading, false);
      ref->set_state(ComponentState::csLoading, false);
    }
  }
  // A second pass, so that loaded() finds the loading state cleared on the other components of the
  // scope too.
  for (auto& ref : built_) {
    if (ref) ref->loaded();
  }
}

// --- class registry ---

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

// Registering a name again, in whatever case, replaces its factory, so keys stay unique: TMain and
// tmain share the entry TMAIN.
void ClassRegistry::register_class(const std::string& class_name, Factory factory) {
  const std::string key = upper_ascii(class_name);
  for (auto& e : entries_) {
    if (e.key == key) {
      e.factory = std::move(factory);
      return;
    }
  }
  entries_.push_back({key, std::move(factory)});
}

void ClassRegistry::unregister_class(const std::string& class_name) {
  const std::string key = upper_ascii(class_name);
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; }),
      entries_.end());
}

bool ClassRegistry::has_class(const std::string& class_name) const {
  const std::string key = upper_ascii(class_name);
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
}

Component* ClassRegistry::create(const std::string& class_name, Component* owner) const {
  const std::string key = upper_ascii(class_name);
  for (const auto& e : entries_) {
    if (e.key == key && e.factory) {
      Component* c = e.factory(owner);
      if (c) c->set_class_name(key);
      return c;
    }
  }
  return nullptr;
}

}  // namespace zyl::platform
