#pragma once

// The definition forms of the ledger's other codes, each saving through its class (gl_codes.h):
// cost centres TB_GL_CC ("CC_FORM"), activities TB_GL_PRJ ("PRJ_FORM"), analytical numbers TB_GL_ID
// ("ID_FORM"), currencies TB_GL_CURR ("CURR_FORM") and source-document types TB_GL_DOC ("DOC_FORM").
//
// Cost centres, activities and analytical numbers are levelled: at code entry the level rules run
// (the father must exist and be a summary code), the level is shown and the detail flag fixed where
// the level fixes it (always in the delivered one-level formats); a new code starts as a detail code
// in a one-level format. A detail code may be held and consolidate to a code of the consolidation
// company (only when the company has one); a summary code neither. An analytical number's account
// is open only for a detail number, offers only detail accounts linked to analytical numbers, and
// stays as it is once the number is used.

#include <memory>

#include "ledger/gl_code_form.h"

namespace zyl {

// The levelled codes' entry rules.
class TGL_Levelled_Code_Form : public TGL_Code_Form {
 public:
  using TGL_Code_Form::TGL_Code_Form;

  void Clear_Form() override;
  // The key's entry rules: "1" to accept the code.
  T_Logic Valid_Code();
  virtual void Apply_Detail_State();

 protected:
  void Set_Form_Defaults() override;
  bool Is_Detail() const;
};

class TB_GL_CC : public TGL_Levelled_Code_Form {
 public:
  explicit TB_GL_CC(platform::Component* owner);
  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;
};

class TB_GL_PRJ : public TGL_Levelled_Code_Form {
 public:
  explicit TB_GL_PRJ(platform::Component* owner);
  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;
};

class TB_GL_ID : public TGL_Levelled_Code_Form {
 public:
  explicit TB_GL_ID(platform::Component* owner);
  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;
  void Apply_Detail_State() override;
  // The accounts an analytical number may be bound to.
  static constexpr const char* kAccount_Filter = " LNK2WHL_NO = \"1\" and DETAILED =\"1\"";
};

class TB_GL_CURR : public TGL_Code_Form {
 public:
  explicit TB_GL_CURR(platform::Component* owner);
  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;
};

class TB_GL_DOC : public TGL_Code_Form {
 public:
  explicit TB_GL_DOC(platform::Component* owner);
  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;
};

}  // namespace zyl
