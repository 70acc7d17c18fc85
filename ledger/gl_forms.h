#pragma once

// The ledger's form classes, registered for creation by name ("T" + form id, Register_Form_Class)
// when the GL module starts. Each form of the ledger adds its line to the list in gl_forms.cpp: its
// form id (the class name without "T"), its property component's Id where that differs, and the
// function that makes it.

#include <string_view>
#include <vector>

#include "forms/form_registry.h"

namespace zyl {

struct T_GL_Form_Class {
  std::string_view Form_Id;
  std::string_view Property_Id;  // empty when the same as the form id
  T_Form_Factory Make;
};

// The ledger's form classes that exist, in the order they are registered.
const std::vector<T_GL_Form_Class>& GL_Form_Classes();

// Registers every class of the list; running it again is harmless (a name registered again keeps
// one factory). Answers how many classes it registered.
int Register_GL_Forms();

}  // namespace zyl
