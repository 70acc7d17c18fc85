/*
 * Checks how components are owned, named, loaded and created by class name. Each probe appends its
 * destruction, its loaded call and its notifications to a vector that belongs to the test, so a
 * whole sequence of events can be compared at once. The tests that compare a sequence first clear
 * what building the tree put into the vector.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/component.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// Records its own death and what it hears, so tests can check the order of both.
class Probe : public Component {
 public:
  Probe(Component* owner, std::string label, std::vector<std::string>* log)
      : Component(owner), label_(label), log_(log) {
    set_name(label);
  }
  // Writes through log_, which the probe does not own, so the vector must be declared before the
  // probes and outlive them.
  ~Probe() override { log_->push_back("free " + label_); }
  void loaded() override {
    log_->push_back("loaded " + label_ + (this->loading() ? " (still loading)" : ""));
  }
  void notification(Component* c, Operation op) override {
    log_->push_back(label_ + (op == Operation::opInsert ? " +" : " -") + c->name());
  }

 private:
  std::string label_;
  std::vector<std::string>* log_;
};

// A component's own destructor runs first; then it frees what it owns, newest first.
TEST(Component, OwnerFreesWhatItOwnsNewestFirstAndHearsEachRemoval) {
  std::vector<std::string> log;
  auto* root = new Probe(nullptr, "root", &log);
  new Probe(root, "a", &log);
  new Probe(root, "b", &log);
  log.clear();
  // The Probe part of root is gone by the time the base destructor frees the children, so its
  // notification override no longer runs and no "root -b" line appears.
  delete root;
  EXPECT_EQ(log, (std::vector<std::string>{"free root", "free b", "free a"}));
}

TEST(Component, DyingComponentTellsEveryoneWhoAskedAndClearsReferences) {
  std::vector<std::string> log;
  Probe watcher(nullptr, "watcher", &log);
  auto* owner = new Probe(nullptr, "owner", &log);
  auto* target = new Probe(owner, "target", &log);
  ComponentRef<Probe> ref(target);
  watcher.free_notification(target);
  log.clear();
  delete target;
  EXPECT_FALSE(ref);
  EXPECT_EQ(owner->component_count(), 0);
  // The target's name is still readable while the notices go out, and the watcher that asked hears
  // before the owner.
  EXPECT_EQ(log, (std::vector<std::string>{"free target", "watcher -target", "owner -target"}));
  delete owner;
}

TEST(Component, NamesAreFoundIgnoringCaseAndMustBeUniqueAmongSiblings) {
  Component root;
  auto* a = new Component(&root);
  a->set_name("Edit_Code");
  auto* inner = new Component(a);
  inner->set_name("Label1");
  EXPECT_EQ(root.find_component("EDIT_CODE"), a);
  EXPECT_EQ(root.find_component("label1"), nullptr);  // not a direct child
  EXPECT_EQ(root.find_component_deep("LABEL1"), inner);
  auto* b = new Component(&root);
  EXPECT_THROW(b->set_name("edit_code"), std::invalid_argument);
  EXPECT_EQ(b->name(), "");
  // Arabic names are compared byte for byte: only a to z fold.
  b->set_name("حقل");
  EXPECT_EQ(root.find_component("حقل"), b);
}

TEST(Component, MovingToAnotherOwnerKeepsOneOwnerAtATime) {
  Component first, second;
  auto* c = new Component(&first);
  // Had first kept its entry, both owners would delete c when the test ends.
  second.insert_component(c);
  EXPECT_EQ(first.component_count(), 0);
  EXPECT_EQ(second.component(0), c);
  EXPECT_EQ(c->owner(), &second);
}

TEST(LoadScope, LoadedRunsAfterTheWholeFormIsBuiltRootFirst) {
  std::vector<std::string> log;
  auto* form = new Probe(nullptr, "form", &log);
  {
    LoadScope scope(*form);
    auto* a = new Probe(form, "a", &log);
    new Probe(a, "a1", &log);
    auto* gone = new Probe(form, "gone", &log);
    EXPECT_TRUE(a->loading());
    // A component freed inside the scope must drop out of the pending loaded calls, or the end of
    // the scope would call into freed memory.
    delete gone;
    log.clear();
  }
  // No line carries the "(still loading)" suffix: the loading state is already cleared when loaded
  // runs.
  EXPECT_EQ(log, (std::vector<std::string>{"loaded form", "loaded a", "loaded a1"}));
  EXPECT_FALSE(form->loading());
  delete form;
}

TEST(ClassRegistry, CreatesFormClassesByNameIgnoringCase) {
  auto& reg = ClassRegistry::instance();
  reg.register_class("TJVR_FORM", [](Component* owner) { return new Component(owner); });
  Component app;
  Component* made = reg.create("tjvr_form", &app);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->owner(), &app);
  // The name comes back in the registered spelling, not the requested one.
  EXPECT_EQ(made->class_name(), "TJVR_FORM");
  EXPECT_EQ(reg.create("TNO_SUCH_FORM", &app), nullptr);
  reg.unregister_class("TJVR_FORM");
  EXPECT_FALSE(reg.has_class("TJVR_FORM"));
}

}  // namespace
}  // namespace zyl::platform
