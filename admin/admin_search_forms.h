#pragma once

// The search forms of the administration's codes (query search forms over the paged search grid, as
// the ledger's are):
// - `TSEARCH_USER` (search id SEARCH_USER, the users' and groups' dictionaries): id, name and the type
//   by its name in the form's language;
// - `T_S_COMP` (search id _S_COMP, the companies' dictionary): company id and name;
// - `TOS_SITES` (search id OS_SITES): the users that hold a site, by site;
// - `TS_OBJ_GRP` (search ids S_APPROVE_GRP_FORM and S_USER_GRP_FORM): the approval groups or the
//   object groups of the session's company;
// - `TS_SEG` (search id S_SEG): the dictionary-value codes, each once (the largest name among the
//   types that hold it).

#include "ledger/gl_search_forms.h"

namespace zyl {

class o_preForm;

// The search form of the id shown modally for the caller's session and language, its grid narrowed by
// the extra conditions (each one line): 0 with the chosen row's field (trimmed; empty when nothing was
// chosen), or Err_No_Search (shown) when there is no such search form.
T_Result Choose_By_Search(o_preForm& caller, std::string_view search_id, const T_Strings& extra_where,
                          std::string_view field, std::string& chosen);

class TSEARCH_USER : public TGL_Search_Form {
 public:
  explicit TSEARCH_USER(platform::Component* owner);
};

class T_S_COMP : public TGL_Search_Form {
 public:
  explicit T_S_COMP(platform::Component* owner);
};

class TOS_SITES : public TGL_Search_Form {
 public:
  explicit TOS_SITES(platform::Component* owner);
};

class TS_OBJ_GRP : public TGL_Search_Form {
 public:
  // `base_dict_id`: S_APPROVE_GRP or S_DICT_OBJ_GRP.
  TS_OBJ_GRP(platform::Component* owner, std::string_view search_id, std::string_view base_dict_id);

 protected:
  T_Result Activate_Form() override;

 private:
  std::string f_base_dict_id;
  bool f_limited = false;
};

class TS_SEG : public TGL_Search_Form {
 public:
  explicit TS_SEG(platform::Component* owner);
};

}  // namespace zyl
