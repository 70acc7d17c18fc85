#pragma once

// The registry of form classes. A form id names the class "T" + form id; class names compare without
// regard to letter case, so "jvr_form" finds TJVR_FORM. The forms are made by the application, which
// owns them (the platform's class registry holds the factories).
//
// A form is known by two kinds of id: the registered class name without its "T" (the menu's form id,
// "B_GL_AC" for TB_GL_AC) and the `Id` its property component carries ("GL_AC_FORM"). The alias table
// maps the second kind to the first, so that either finds the class.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zyl::platform {
class Component;
}

namespace zyl {

class o_Abs_form;

using T_Form_Factory = std::function<o_Abs_form*(platform::Component* owner)>;

// Registers the class "T" + form id (the form id given without the "T"); registering a name again
// replaces its factory, which is harmless (start-up registers the framework forms twice).
// `property_id`, when given and different, becomes an alias of the form id.
void Register_Form_Class(std::string_view form_id, T_Form_Factory factory, std::string_view property_id = {});
// Maps a property component's Id to the form id of its class.
void Register_Form_Alias(std::string_view property_id, std::string_view form_id);
void Unregister_Form_Class(std::string_view form_id);

// The form id of the class that either kind of id names (trimmed, upper-cased): the id itself when a
// class "T" + id is registered, else the form id its alias names; empty when neither is known.
std::string Resolve_Form_Id(std::string_view any_id);
// The property component Ids that are aliases of the form id (upper-cased).
std::vector<std::string> Form_Id_Aliases(std::string_view form_id);
bool Form_Class_Registered(std::string_view any_id);

// A new form of the class that the id names, owned by the application, with its creation completed
// (defaults set after its design); nil when no class is registered for the id (nothing is shown).
// Refused (nil, nothing made) when the open check says no.
o_Abs_form* Create_Form_By_Id(std::string_view any_id);

// The check every form made by id passes first, whoever asks for it (a menu, another form): the
// program installs its permission rule here (it shows its own message when it refuses). Empty: all.
void Set_Form_Open_Check(std::function<bool(std::string_view form_id)> check);

}  // namespace zyl
