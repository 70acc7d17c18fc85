#pragma once

// The voucher numbering form `TAbs_ID_Vouchers` ("ID_VOUCHERS", "Vouchers ID Definition"; System
// Tools, Dictionary Settings, "Vouchers Format", and a voucher form's "Code formating"): how the
// documents of a module's voucher entry are numbered. The width and zero padding, the kind of
// automatic serial (AUTO_NUMBER follows it), the first serial, the site prefix, the user's id as a
// prefix and its width, and the prefix dictionary (a text field of the document's form, listed by
// "L&oad Form Controls"). "Save" hands it to the service (dictionary/code_format_def.h), which
// refuses an entry whose documents exist (-1124) and anyone but an administrator.

#include <string>
#include <string_view>

#include "dictionary/code_format_def.h"
#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_Dict;

class TAbs_ID_Vouchers : public O_PForm {
 public:
  static constexpr const char* Form_Id = "ID_VOUCHERS";
  explicit TAbs_ID_Vouchers(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  O_Dict* Dict() const { return F_Dict; }

  // Opened by a voucher form for its own entry: only that entry and its module are offered.
  void Open_For_Dict(std::string_view dict_id);
  bool Choose_Module(std::string_view module_id);
  bool Choose_Dict(std::string_view dict_id);

  T_Voucher_Number_Def Form_Numbering() const;
  T_Result Save_Id();
  // DICT_SELECTED: an empty item, then the text dictionaries of the entry's definition form (its
  // master entry's when it names one) other than the entry itself; only with automatic numbers.
  void Load_Form_Dict_BtnClick();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Start();
  void Fill_Modules();
  void Fill_Dict_List();
  void Load_Dict();
  void Auto_TypeChangeValue();
  bool Checked(std::string_view id) const;
  std::string Module_Id() const override;

  O_Dict* F_Dict = nullptr;  // the session's entry, never owned
  std::string f_only_dict;
  bool f_loading = false;
  bool f_started = false;
};

}  // namespace zyl
