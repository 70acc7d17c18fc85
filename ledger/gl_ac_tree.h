#pragma once

// The chart of accounts as a tree (TGL_AC_Tree, form id "GL_AC_Tree"): every account under its
// father, the node's text the code with its Arabic or Latin name in the form's language, at most six
// levels. "Load Accounts" reads the chart again; the chart form's "A/c Tree" button opens it.

#include "forms/pre_form.h"

namespace zyl {

class O_Tree;

class TGL_AC_Tree : public o_preForm {
 public:
  explicit TGL_AC_Tree(platform::Component* owner);

  O_Tree* Tree() const { return f_tree; }
  // Reads ACC_TABLE by code and builds the tree; the read's code.
  T_Result Load_Accounts();
  using o_preForm::Language;
  void Language(T_Language language) override;

 protected:
  void bounds_changed() override;

 private:
  O_Tree* f_tree = nullptr;
};

}  // namespace zyl
