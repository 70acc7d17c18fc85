#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zyl::platform {

class Component;

enum class Operation { opInsert, opRemove };

// What a component is going through. Reading and loading bracket the building of a designed form;
// destroying is set from the start of destruction so that notifications can tell.
enum class ComponentState { csLoading = 1, csReading = 2, csDestroying = 4, csDesigning = 8 };

// A reference to a component that becomes null when the component is destroyed.
class ComponentRefBase {
 public:
  ComponentRefBase() = default;
  ComponentRefBase(const ComponentRefBase& other);
  ComponentRefBase& operator=(const ComponentRefBase& other);
  ~ComponentRefBase();

 protected:
  void reset_to(Component* c);
  Component* target_ = nullptr;

 private:
  friend class Component;
};

template <class T>
class ComponentRef : public ComponentRefBase {
 public:
  ComponentRef() = default;
  ComponentRef(T* c) { reset_to(c); }  // NOLINT: a reference converts from a pointer on purpose
  ComponentRef& operator=(T* c) {
    reset_to(c);
    return *this;
  }
  T* get() const { return static_cast<T*>(target_); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return target_ != nullptr; }
};

// The root of the object model: a name that is looked up without regard to case, an owner that
// frees it, the components it owns in creation order, a tag, and the states of loading and
// destruction. Owning is not displaying: controls have a parent as well, which decides where they
// show, while the owner decides how long they live.
//
// Invariants:
//  1. A component is in its owner's list exactly while `owner()` names that owner.
//  2. An owner frees what it owns newest first; each owned component leaves the list as it dies.
//  3. When a component dies it tells its owner (opRemove) and every component that asked through
//     `free_notification`; every `ComponentRef` to it becomes null.
class Component {
 public:
  explicit Component(Component* owner = nullptr);
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  const std::string& name() const { return name_; }
  // A name must be unique among the owner's components (ignoring case); a clash throws
  // std::invalid_argument and leaves the name unchanged. An empty name never clashes.
  virtual void set_name(const std::string& name);

  Component* owner() const { return owner_; }
  int component_count() const { return static_cast<int>(components_.size()); }
  Component* component(int index) const;
  int component_index() const;
  // Direct owned component of that name, ignoring case; null when none.
  Component* find_component(std::string_view name) const;
  // Depth first through everything owned, each component before what it owns.
  void for_each_component(const std::function<void(Component&)>& visit) const;
  Component* find_component_deep(std::string_view name) const;

  // Moves an owned component to this owner.
  void insert_component(Component* c);
  // Gives up ownership without freeing; the caller then owns `c`.
  void remove_component(Component* c);

  std::intptr_t tag() const { return tag_; }
  void set_tag(std::intptr_t t) { tag_ = t; }

  bool has_state(ComponentState s) const { return (state_ & static_cast<unsigned>(s)) != 0; }
  bool loading() const { return has_state(ComponentState::csLoading); }
  bool destroying() const { return has_state(ComponentState::csDestroying); }
  bool designing() const { return has_state(ComponentState::csDesigning); }
  void set_designing(bool on);

  // Asks to be told (through `notification`) when `other` dies; both directions are kept.
  void free_notification(Component* other);
  void remove_free_notification(Component* other);

  // The upper-cased class name a registry made this component under, or empty.
  const std::string& class_name() const { return class_name_; }
  void set_class_name(const std::string& n) { class_name_ = n; }

 protected:
  friend class LoadScope;
  // Called once for every component built inside a load scope, after the whole form was built.
  virtual void loaded();
  // A component was added to or removed from this owner, or a component this one watches dies.
  virtual void notification(Component* c, Operation op);
  void set_state(ComponentState s, bool on);

 private:
  friend class ComponentRefBase;
  void attach_ref(ComponentRefBase* r);
  void detach_ref(ComponentRefBase* r);

  std::string name_;
  std::string class_name_;
  Component* owner_ = nullptr;
  std::vector<Component*> components_;
  std::vector<Component*> free_notifies_;
  std::vector<ComponentRefBase*> refs_;
  std::intptr_t tag_ = 0;
  unsigned state_ = 0;
};

// Brackets the building of a designed form in code: the root and every component created while the
// scope lives carry the loading state; when the scope ends the state is cleared and `loaded()` runs
// on the root first and then on each component in creation order (those still alive).
class LoadScope {
 public:
  explicit LoadScope(Component& root);
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;
  ~LoadScope();

 private:
  friend class Component;
  void enlist(Component* c);
  std::vector<ComponentRef<Component>> built_;
  LoadScope* outer_ = nullptr;
};

// Creates components by class name (ignoring case): designed forms register as "T" + form id.
class ClassRegistry {
 public:
  using Factory = std::function<Component*(Component* owner)>;

  static ClassRegistry& instance();

  void register_class(const std::string& class_name, Factory factory);
  void unregister_class(const std::string& class_name);
  bool has_class(const std::string& class_name) const;
  // The new component owned by `owner` (which then frees it), or null for an unknown name.
  Component* create(const std::string& class_name, Component* owner) const;

 private:
  struct Entry {
    std::string key;
    Factory factory;
  };
  std::vector<Entry> entries_;
};

// Upper-cases a to z only, leaving every other byte (and so every non-Latin letter) as it is.
std::string upper_ascii(std::string_view s);
bool same_text_ignoring_case(std::string_view a, std::string_view b);

}  // namespace zyl::platform
