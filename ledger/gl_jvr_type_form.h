#pragma once

// JV types on screen: the definition form TB_GL_JVR_TYPE (form id "JVR_TYPE_FORM", menu item
// B_GL_JVR_TYPE) over JVR_TYPE_TBL, saving through TC_GL_JVR_Type, which writes the type's numbering
// dictionary "JVR_" + type and its menu row with it. The form's menu component puts the type's item
// into the running main menu under "JVR" once the save is committed (and takes it out after a
// deletion), so the user opens the new type's vouchers at once.
//
// Entry rules: numbering settings only while automatic numbering is on; width 1 to 20 (-1215, GL
// message 12), prefix shorter than the width (GL message 2), the start number with the prefix within
// the width (-1211); only continuous numbering takes a prefix, an opening-balance type is continuous;
// a type with vouchers keeps its numbering and may switch currencies on but not off.

#include <memory>

#include "ledger/gl_code_form.h"
#include "ledger/jvr_types.h"

namespace zyl {

class O_Add_Menu;

class TB_GL_JVR_TYPE : public TGL_Code_Form {
 public:
  explicit TB_GL_JVR_TYPE(platform::Component* owner);

  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;
  void Clear_Form() override;
  T_Result Del_Master_Rec() override;
  void DoAfter_Commit(T_Result code) override;
  O_Add_Menu* Add_Menu() const { return f_add_menu; }

  // The type's entry state: what its vouchers fix, what automatic numbering opens.
  void Valid_JVR_Type();
  void Has_Auto();
  void AUTO_TYPE_Change_Value();
  void OPEN_JVChangeValue();

 private:
  long double Width() const;
  O_Add_Menu* f_add_menu = nullptr;
  bool f_has_vouchers = false;
  bool f_deleted = false;
  std::string f_deleted_item;
};

}  // namespace zyl
