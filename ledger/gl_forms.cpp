#include "ledger/gl_forms.h"

namespace zyl {

const std::vector<T_GL_Form_Class>& GL_Form_Classes() {
  // The ledger's screens (accounts and codes, JV types, the JV entry form, posting, the processes and
  // report criteria) add their lines here as they are built; none is built yet.
  static const std::vector<T_GL_Form_Class> classes;
  return classes;
}

int Register_GL_Forms() {
  int n = 0;
  for (const T_GL_Form_Class& c : GL_Form_Classes()) {
    Register_Form_Class(c.Form_Id, c.Make, c.Property_Id);
    ++n;
  }
  return n;
}

}  // namespace zyl
