#pragma once

// The dictionary documentation of a module (System Tools > Dictionary Settings > "Dictionary
// Documentation"): the launcher `TO_Q_MODULE_DICT` ("O_Q_MODULE_DICT") fires, for its module,
// - `TO_R_MODULE_DICT` ("O_R_MODULE_DICT"): one row per dictionary of the module with its kind, id,
//   table, form, search, visibility and status;
// - `TO_R_DICT_FORMAT` ("O_R_DICT_FORMAT"): one row per dictionary with its code format (levels,
//   their widths, separator, padding, the pattern);
// - `TO_R_DICT_ENTITY` ("O_R_DICT_ENTITY"): each dictionary with a form, then the controls, grids
//   and grid columns its form binds to fields;
// - `TO_R_MODULE_SCHEMA` ("O_R_MODULE_SCHEMA"): the module's tables as the database holds them,
//   field by field, described by the captions of the forms that edit them.
// The forms documented are made hidden and never shown; a form the user has open is read as it is.
// The list is the module's registered dictionaries merged with the company's, ordered by status;
// the shared dictionaries of other modules are left out.
//
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_CustomControl;
class O_Custom_Grid;
class O_Dict;
class O_Form;
class O_module_Dict_List;
class O_Rep_Column;
class O_Rep_Group;
class O_Table_Info;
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
  void Dict_Entity_BtnClick();
  void SchemaBtnClick();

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

// The entity report's rows: a dictionary's own row (its id, name and table id), then one row per
// element of its form bound to a field.
struct T_Dict_Entity_Row {
  std::string dict_id, dict_name, table_name;
  std::string entity_type;  // "CTRL", "GRID", "COL"; empty on a dictionary's row
  std::string entity_name, grid_name, fld_name, entity_dict_id;
  std::string adescr, ldescr;
};

class TO_R_DICT_ENTITY : public O_ROForm {
 public:
  explicit TO_R_DICT_ENTITY(platform::Component* owner);
  ~TO_R_DICT_ENTITY() override;
  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Column* Column(std::string_view id) const;
  const std::vector<T_Dict_Entity_Row>& Rows() const { return f_rows; }

 private:
  void O_ROFrmProp1StartForm();
  const T_Dict_Entity_Row* Row() const;
  // The dictionary's form, made hidden unless the user has it open; nil when no form of that id is
  // registered. F_Form keeps a form made here until the next dictionary's or the report's end.
  O_Form* Open_Dict_Form(const O_Dict& dict);
  void Free_Form();
  void Print_Form_Entities(O_Form& form);
  T_Dict_Entity_Row& Entity_Row(const char* type, const O_CustomControl& c);
  void Print_Ctrl_Entity(const O_CustomControl& ctrl);
  void Print_Grid_Entity(const O_Custom_Grid& grid);
  void Print_Col_Entity(const O_Custom_Grid& grid, const O_CustomControl& col);
  o_rep_table* f_table = nullptr;
  O_Rep_Group* DICT_GRP = nullptr;
  std::vector<T_Dict_Entity_Row> f_rows;
  O_Form* F_Form = nullptr;
  bool f_own_form = false;
  T_Row_Feed f_feed;
};

// One field of a documented table and one table with its fields.
struct T_Schema_Field {
  std::string name, type, adescr, ldescr, dict_id;
  int size = 0;
};
struct T_Schema_Table {
  O_Table_Info* info = nullptr;  // not owned
  std::string table_id, name, aname, lname, dict_id;
  std::vector<T_Schema_Field> fields;
};

class TO_R_MODULE_SCHEMA : public O_ROForm {
 public:
  explicit TO_R_MODULE_SCHEMA(platform::Component* owner);
  ~TO_R_MODULE_SCHEMA() override;
  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Column* Column(std::string_view id) const;
  const std::vector<T_Schema_Table>& F_Tables_List() const { return f_tables; }

 private:
  void O_ROFrmProp1StartForm();
  void Load_Module_Schema();
  // The current table and field of the row being printed.
  const T_Schema_Table* F_Table_Info() const;
  const T_Schema_Field* F_Table_Fld() const;
  std::string Group_Text(T_Language language) const;
  o_rep_table* f_table = nullptr;
  O_Rep_Group* TBL_GRP = nullptr;
  std::vector<T_Schema_Table> f_tables;
  // (table, field) of each printed row: the walk of F_Tables_Counter and F_Fields_Counter.
  std::vector<std::pair<int, int>> f_rows;
  T_Row_Feed f_feed;
};

void Register_Dict_Doc_Reports();
void Unregister_Dict_Doc_Reports();

}  // namespace zyl
