#pragma once

// The dictionary documentation of a module (System Tools > Dictionary Settings > "Dictionary
// Documentation"): the launcher `TO_Q_MODULE_DICT` ("O_Q_MODULE_DICT") fires, for its module,
// - `TO_R_MODULE_DICT` ("O_R_MODULE_DICT"): one row per dictionary of the module with its kind, id,
//   table, form, search, visibility and status;
// - `TO_R_DICT_FORMAT` ("O_R_DICT_FORMAT"): one row per dictionary with its code format (levels,
//   their widths, separator, padding, the pattern).
// The list is the module's registered dictionaries merged with the company's, ordered by status;
// the shared dictionaries of other modules are left out.
//
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_Dict;
class O_module_Dict_List;
class O_Rep_Column;
class o_rep_table;

// The auto-number kind's text ("Contenious", "Yearly", "Monthly", "Daily"), else the format's
// ("Multi-Levels", "Segments"); `flat` names a single-level code without numbering "Flat" (the
// format report), else leaves it empty.
std::string Dict_Kind_Text(const O_Dict& dict, bool flat);
// "None", "Basic", "Voucher".
std::string Dict_Status_Text(T_Dict_Status status);

class TO_Q_MODULE_DICT : public O_RQForm {
 public:
  explicit TO_Q_MODULE_DICT(platform::Component* owner);
  // The form's module, else the running module.
  std::string Module() const;
  void Dict_List_BtnClick();
  void Dict_Format_BtnClick();

 protected:
  void Set_Form_Defaults() override;

 private:
  void O_IFFrmProp1StartForm();
  void Fire(const char* lcaption_tail, const char* acaption_tail, std::string_view rep_id);
};

// The two list-walking reports share their walk: the module's sorted list, a counter, the current
// dictionary.
class TO_R_Dict_List_Base : public O_ROForm {
 public:
  explicit TO_R_Dict_List_Base(platform::Component* owner);
  ~TO_R_Dict_List_Base() override;
  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Column* Column(std::string_view id) const;
  const O_Dict* F_Dict() const { return f_dict; }
  std::string Module() const;

 protected:
  void Text_Col(const char* id, const char* acaption, const char* lcaption, int order, int width,
                std::function<std::string(const O_Dict&)> value);
  o_rep_table* f_table = nullptr;

 private:
  void O_ROFrmProp1StartForm();
  bool DATA_TABLEBefore_Print_Row(int row);
  std::unique_ptr<O_module_Dict_List> F_Dict_List;
  const O_Dict* f_dict = nullptr;
  T_Row_Feed f_feed;
};

class TO_R_MODULE_DICT : public TO_R_Dict_List_Base {
 public:
  explicit TO_R_MODULE_DICT(platform::Component* owner);
};

class TO_R_DICT_FORMAT : public TO_R_Dict_List_Base {
 public:
  explicit TO_R_DICT_FORMAT(platform::Component* owner);
};

void Register_Dict_Doc_Reports();
void Unregister_Dict_Doc_Reports();

}  // namespace zyl
