/*
 * Finds and makes forms by id on top of the platform's class registry, which holds the factories,
 * while an alias table here adds the second kind of id. Ids are normalized before use, so lookups
 * can compare exactly. Create_Form_By_Id resolves the id, asks the open check, makes the form,
 * names it and completes it, in that order.
 */
#include "forms/form_registry.h"

#include <map>

#include "forms/abs_form.h"
#include "foundation/text.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

std::string Key(std::string_view id) {
  return Upper_Text(Trim_Text(id));
}

// Property component Id -> form id (both upper-cased).
std::map<std::string, std::string>& Aliases() {
  static std::map<std::string, std::string> aliases;
  return aliases;
}

}  // namespace

void Register_Form_Class(std::string_view form_id, T_Form_Factory factory, std::string_view property_id) {
  const std::string id = Key(form_id);
  platform::ClassRegistry::instance().register_class(
      "T" + id, [factory = std::move(factory)](platform::Component* owner) -> platform::Component* {
        return factory(owner);
      });
  // An alias equal to the form id would be useless, since Resolve_Form_Id tries the class name
  // first.
  if (!Trim_Text(property_id).empty() && Key(property_id) != id) Register_Form_Alias(property_id, id);
}

void Register_Form_Alias(std::string_view property_id, std::string_view form_id) {
  Aliases()[Key(property_id)] = Key(form_id);
}

void Unregister_Form_Class(std::string_view form_id) {
  const std::string id = Key(form_id);
  platform::ClassRegistry::instance().unregister_class("T" + id);
  std::erase_if(Aliases(), [&](const auto& kv) { return kv.second == id; });
}

std::string Resolve_Form_Id(std::string_view any_id) {
  const std::string id = Key(any_id);
  if (id.empty()) return {};
  if (platform::ClassRegistry::instance().has_class("T" + id)) return id;
  // One step only: an alias of an alias is not followed, and an alias whose class is not
  // registered counts as unknown.
  if (auto it = Aliases().find(id);
      it != Aliases().end() && platform::ClassRegistry::instance().has_class("T" + it->second))
    return it->second;
  return {};
}

std::vector<std::string> Form_Id_Aliases(std::string_view form_id) {
  const std::string id = Key(form_id);
  std::vector<std::string> out;
  for (const auto& [alias, target] : Aliases())
    if (target == id) out.push_back(alias);
  return out;
}

bool Form_Class_Registered(std::string_view any_id) {
  return !Resolve_Form_Id(any_id).empty();
}

namespace {

std::function<bool(std::string_view)>& Open_Check() {
  static std::function<bool(std::string_view)> check;
  return check;
}

}  // namespace

void Set_Form_Open_Check(std::function<bool(std::string_view form_id)> check) {
  Open_Check() = std::move(check);
}

o_Abs_form* Create_Form_By_Id(std::string_view any_id) {
  const std::string id = Resolve_Form_Id(any_id);
  if (id.empty()) return nullptr;
  // The check receives the resolved form id, so a rule need not know the aliases.
  if (Open_Check() && !Open_Check()(id)) return nullptr;
  platform::Component* made =
      platform::ClassRegistry::instance().create("T" + id, &platform::Application::instance());
  auto* form = dynamic_cast<o_Abs_form*>(made);
  if (!form) {
    delete made;
    return nullptr;
  }
  // A designed form is named after its class (a second instance gets "_2", "_3" ...); the defaults
  // then take its Id from its property component.
  if (form->name().empty()) {
    // Takes the first free name: with B_GL_AC and B_GL_AC_3 open, the next form becomes B_GL_AC_2.
    for (int n = 1;; ++n) {
      const std::string name = n == 1 ? id : id + "_" + std::to_string(n);
      if (platform::Application::instance().find_component(name)) continue;
      form->set_name(name);
      break;
    }
  }
  form->Complete_Creation();
  return form;
}

}  // namespace zyl
