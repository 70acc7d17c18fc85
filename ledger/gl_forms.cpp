#include "ledger/gl_forms.h"

#include "ledger/jv_form.h"
#include "ledger/jv_search_forms.h"
#include "ledger/posting_forms.h"

namespace zyl {

const std::vector<T_GL_Form_Class>& GL_Form_Classes() {
  // The ledger's screens (accounts and codes, JV types, the JV entry form, posting, the processes and
  // report criteria) add their lines here as they are built; each adds its line.
  static const std::vector<T_GL_Form_Class> classes = {
      {"JVR_FORM", "", [](platform::Component* o) -> o_Abs_form* { return new TJVR_FORM(o); }},
      {"JVR_DOCUMENT", "", [](platform::Component* o) -> o_Abs_form* { return new TGL_JVR_DOCUMENT(o); }},
      {"SEARCH_JVR", "", [](platform::Component* o) -> o_Abs_form* { return new TSEARCH_JVR(o); }},
      {"S_GL_DOC_BALANCE", "", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_Doc_Balance(o); }},
      {"SEARCH_DOC_NO", "", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_Org_Doc_NO(o); }},
      {"P_GL_NEW_POST", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_New_Post(o); }},
      {"P_GL_UNPOST", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_unPost(o); }},
      {"P_GL_MODULE_POSTING", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_MODULE_POSTING(o); }},
      {"P_GL_MODULE_UNPOSTING", "",
       [](platform::Component* o) -> o_Abs_form* { return new TP_GL_MODULE_UnPOSTING(o); }},
  };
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
