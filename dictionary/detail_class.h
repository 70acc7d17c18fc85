#pragma once

// The detail class: the lines of a document, the rows of one detail table that belong to one master
// record (for a journal voucher, its transaction lines). Its columns are the detail properties the
// master class carries for one attributes component (properties.h); each column keeps one cell per
// row, and a row-state list (row_info.h) keeps each row's flags and its stored serial. All columns
// and the row states stay in step: adding, inserting and deleting a row acts on all of them.
//
// Rows are read in one query, ordered by the counter column when the detail has a saved one (else
// by serial), so lines come back in the order they were saved. Saving writes row by row: a row with
// a serial is updated, a new row inserted, a row marked deleted removed. Only a row that is stored
// (has a serial) is ever deleted from disk; a new row marked deleted before any save is simply not
// written. A detail is created, bound and owned by its master (master_class.h), whose unit of work
// its save runs in.
//
// Rows are counted from 0. User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/fields.h"
#include "database/row_info.h"
#include "dictionary/business_object.h"
#include "dictionary/properties.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Abs_Basic_Class;
class O_Data_Table;

class O_Abs_Detail_Class : public O_Abs_Class, public O_Detail_Link {
 public:
  explicit O_Abs_Detail_Class(O_Component* owner = nullptr, std::string_view session_id = {});
  ~O_Abs_Detail_Class() override;

  // Built without a design (CreateNew): the columns live on the master.
  void Create() override;

  O_Detailed_Attributes* Detail_Attr = nullptr;  // not owned
  O_Abs_Basic_Class* Master_Owner = nullptr;     // not owned

  std::string Grid_Id;
  T_Data_Row_Event On_Save_Row;
  T_Data_Row_Event On_Delete_Row;
  T_Logic_Event Before_Save;
  T_Logic_Event After_Save;
  T_Logic_Event Before_Delete;
  T_Logic_Event After_Delete;
  T_Flds_Event KeyFldsEvent;

  // The master's session; the master's owner module, else the base rule.
  std::string session_id() const override;
  using O_Abs_Class::session_id;
  std::string Owner_Module_Id() const override;

  // --- binding
  // Binds the attributes: events, table, dictionary and the master's detail properties of these
  // attributes become the detail's; the key and extra property names are taken.
  void Bind_Attributes(O_Detailed_Attributes* attributes);
  // Every detail property of the master bound to Detail_Attr.
  void Load_Master_Detail_Props();
  // Adds a detail property unless one of its name is there (the base binds it to its dictionary).
  void Add_Prop(O_Detail_Property* detail_prop);
  void Add_Detail_Column(O_Detail_Property* column) override { Add_Prop(column); }
  void Set_Key_Prop(std::string_view prop_id);
  void Set_Extra_Prop(std::string_view prop_id);
  const T_Strings& Key_Names() const { return f_key_names; }
  const T_Strings& Extra_Names() const { return f_extra_names; }

  // --- key and saved fields
  // KeyFldsEvent; nil without a master; else the attributes' key names, the detail's own key names
  // or the master's key, with the master's values.
  std::unique_ptr<O_Flds> Key_Flds() override;
  // The base event, then the master's extra properties and the attributes' saved properties.
  void Add_Saved_Flds(O_Flds& flds) override;

  // --- columns and cells
  int Col_Count() const { return Prop_Count(); }
  O_Detail_Property* Get_Column(int index) const;
  O_Detail_Property* Get_Col(std::string_view col_id) const;
  O_Detail_Property* Col_By_Fld_Name(std::string_view name) const;
  O_Value* Get_Cell(std::string_view col_id, int row_no) const;
  O_Row_Info* Get_Row_Info(int row_no);
  int Rows_Count() override { return f_rows.count(); }

  // A save writes its new rows in runs of at most this many, each run's records freed before the
  // next is made (all of them inside the save's one unit of work): a voucher of a year's lines never
  // holds a record of every line at once.
  static constexpr std::size_t kNew_Rows_Per_Write = 512;

  // --- rows in memory
  // A row of every column's own value; the new row count (0 without columns).
  int Add_Empty_Row() override { return Add_Empty_Rows(1); }
  // count such rows in one step, each column grown once; the new row count (0 without columns).
  int Add_Empty_Rows(int count);
  void Append_Row_From_Flds(const O_Flds& flds, const O_Row_Info* row_info);
  void fill_row_from_flds(int row_no, const O_Flds& flds);
  void Insert_Detail_Values(int row_no, const O_Flds& flds);
  void Update_Detail_Value(int row_no, const O_Fld& fld);
  void Update_Detail_Values(int row_no, const O_Flds& flds);
  // Exchanges the rows' values and their active, changed and deleted flags; serials, the stored flag
  // and swap values stay with their positions.
  void Swap_Rows(int index, int index2);
  void Delete_Detail(int index);
  // Removed from disk by the next save; stays in memory.
  void Mark_Delete(int row_no);
  std::unique_ptr<O_Flds> Get_Row(int index) const;
  std::unique_ptr<O_Flds> Get_Saved_Row(int index) const;
  // The columns Get_Saved_Row writes, in order: saved, with a field name, the first of each name.
  std::vector<O_Detail_Property*> Saved_Columns() const;
  // Get_Saved_Row with the columns found once for all the rows of a save.
  std::unique_ptr<O_Flds> Get_Saved_Row(int index, const std::vector<O_Detail_Property*>& columns) const;
  T_Strings Get_Rows_Row_Key_List() const;
  T_Logic Empty_Row(int row_no) override;
  int Search4Row(const O_Flds& flds, int start_row) const;
  int Value_Index(const O_Flds& cols_flds) const;
  int Get_Columns_Index(std::string_view columns, std::string_view col_values) const;
  // Every row's cell of the column := its row number from 1, four digits ("0001").
  void Fill_Counter_Col(O_Detail_Property* column);
  // The non-empty rows of another detail, by column name, filling an empty last row first.
  void Append_Detail(O_Detail_Link* other) override;

  // --- conversion to and from an in-memory table
  // Clears the table; one column per property (id the property's name, field its field name, its
  // data type) and one row per detail row with every cell's text; the table's id becomes the
  // detail's component name.
  void detail2data_table(O_Data_Table& data_table);
  // Init_Data, one row per table row; each table column fills the property whose field name is the
  // column's field name (else whose name is the column's id), as text.
  void data_table2detail(const O_Data_Table& data_table);

  // --- state of the loaded rows
  void Init_Data() override;
  void Init_Rows_Info() override;
  void Swap_Data() override;
  void Init_Swap_Data() override;
  T_Logic Row_Data_Changed_From_Swap_Data(int row_no);

  // --- disk
  // Reads the rows of the key (or of the attributes' retrieve filter); "1", or "0" when the
  // database could not be read.
  T_Logic Disk2Class_By_Flds(const O_Flds& keys);
  T_Logic Disk2Class_By_Key();
  // Saves every row in order (a run of new rows in one statement when no row event is set); the first
  // failure is the result. Runs in the master's unit of work.
  T_Result Save2Disk();
  T_Result Save_One_Detail(int row_no);
  T_Result Save_Row(O_Flds& flds, int row_no);
  // The row's saved columns with the master key and the saved extra columns; with the master's
  // part given (Master_Part_To_Save, made once for the rows of one save), those come from it.
  // With the saved columns given (Saved_Columns, found once for the rows of one save), the row is
  // made from them.
  std::unique_ptr<O_Flds> Row_To_Save(int row_no, const O_Flds* master_part = nullptr,
                                      const std::vector<O_Detail_Property*>* saved_columns = nullptr);
  // What every row of a save takes from the master: the key, the saved extra columns and
  // Saved_Flds, in the order Row_To_Save adds them (a name met earlier keeps the earlier value).
  std::unique_ptr<O_Flds> Master_Part_To_Save();
  // ADD_DATE and the serial (a given one is kept) of a line about to be inserted; the serial.
  std::string Prepare_New_Row(O_Flds& flds);
  // The same for a row whose ADD_DATE and S_SERIAL fields stand at known places (-1: it has none).
  std::string Prepare_New_Row_At(O_Flds& flds, int add_date_at, int serial_at);
  // The delete's result; 0 without touching the disk for a row that is not stored.
  T_Result Delete_Row_From_Disk(int row_no);
  // Deletes every row of the master key.
  T_Result Del_From_Disk() override;

  // The row states before a save, put back when the master's unit of work fails (the rows written
  // in it are rolled back with it).
  void Keep_Rows_State();
  void Restore_Rows_State();

 protected:
  void After_Create_Class() override;
  // Only detail properties of the detail's own components bound to Detail_Attr.
  void Load_Props() override;

 private:
  void Fire_Delete_Row(int row_no);
  T_Logic Fire(const T_Logic_Event& event) const;

  O_Rows_Info f_rows;
  T_Strings f_key_names;
  T_Strings f_extra_names;
  // Stored flag and serial of each row, kept at the start of a save.
  std::vector<std::pair<T_Logic, std::string>> f_kept_rows;
  // The properties as detail columns (nil where one is not), found again only when the property
  // list's entries change: a save walks the columns many times, and the class keeps its columns
  // from save to save.
  struct T_Column_Cache {
    bool made = false;
    std::uint32_t version = 0;
    std::vector<O_Detail_Property*> columns;
    // What Saved_Columns last answered, with the saved flag and field name of every column it was
    // found from: it serves while the list and each of those are the same.
    bool saved_made = false;
    std::vector<std::pair<T_Logic, std::string>> saved_from;
    std::vector<O_Detail_Property*> saved;
  };
  const T_Column_Cache& Column_Cache() const;
  std::vector<O_Detail_Property*> Find_Saved_Columns() const;
  mutable T_Column_Cache f_column_cache;
  // Which of the master part's fields a save's new rows take beside their saved columns, and where
  // ADD_DATE and S_SERIAL stand among them, as last found: the answer depends on the names alone,
  // so it serves every later save whose saved columns and master part have the same names.
  struct T_Master_Only_Memo {
    bool made = false;
    std::vector<std::string> column_names, master_names;
    std::vector<int> master_only;  // indices into the master part
    int add_date_at = -1, serial_at = -1;
  };
  T_Master_Only_Memo f_master_only_memo;
};

}  // namespace zyl
