#pragma once

// Business-object properties and attributes: the components a business class (business_object.h)
// is made of. A property binds one value of the business object to a dictionary entry (its type,
// format and control mode) and to one column of the class's table; a detail property keeps one cell
// per detail row; an attributes component describes a detail part (its table, key and extra
// properties, events) inside a master class.
//
// Components and data modules. A business class is a data module: it owns the components placed on
// it, in the order they were placed (O_Data_Module). A component knows its owner and its name; when
// a data module frees one of its components it tells the others (Notification), so nobody keeps a
// reference to a freed component. What a designed class places on itself is its "design"; after
// it, every component gets Loaded(), as after reading a stored definition.
//
// A property's three buffers: Value (the current value), Swap_Value (the value as loaded or saved,
// against which a change is seen) and Init_Value (what a cleared record starts with). A detail
// property's cell keeps a row's current value and its swap value side by side.
//
// User-interface thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "foundation/code_format.h"
#include "foundation/code_records.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class O_Dict;
class O_Row_Info;
class O_Table_Info;
class O_Detailed_Attributes;

// ---------------------------------------------------------------------------------------------
// Components and data modules

class O_Component : public O_Plain_Object {
 public:
  // The owner is only referred to; a data module that should own the component takes it with
  // O_Data_Module::Insert_Component (or makes it with New_Component).
  explicit O_Component(O_Component* owner = nullptr) : f_owner(owner) {}
  ~O_Component() override = default;
  O_Component(const O_Component&) = delete;
  O_Component& operator=(const O_Component&) = delete;

  std::string Name;  // the component name
  O_Component* Owner() const { return f_owner; }
  void Owner(O_Component* owner) { f_owner = owner; }

  virtual bool Is_Data_Module() const { return false; }
  // After the design of the owning data module is complete.
  virtual void Loaded() {}
  // Another component of the same data module is about to be freed.
  virtual void Notification(O_Component* removed) { (void)removed; }

 private:
  O_Component* f_owner;
};

// A component that owns the components placed on it.
class O_Data_Module : public O_Component {
 public:
  explicit O_Data_Module(O_Component* owner = nullptr) : O_Component(owner) {}
  // Frees the components from the last to the first, telling the remaining ones about each.
  ~O_Data_Module() override;

  bool Is_Data_Module() const override { return true; }

  // Takes the component (its owner becomes this data module) and answers it.
  O_Component* Insert_Component(std::unique_ptr<O_Component> component);
  // A new component of type T owned by this data module, made with (this, args...).
  template <typename T, typename... Args>
  T* New_Component(Args&&... args) {
    auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
    T* result = component.get();
    Insert_Component(std::move(component));
    return result;
  }
  // Frees an owned component after telling the others; nothing for a component it does not own.
  void Free_Component(O_Component* component);

  int Component_Count() const { return static_cast<int>(f_components.size()); }
  O_Component* Get_Component(int index) const;
  // The component of that name, case-blind (trimmed); nil.
  O_Component* Find_Component(std::string_view name) const;
  bool Owns(const O_Component* component) const;

  // Loaded() of every component in order.
  void Loaded_Components();
  // True while the destructor runs.
  bool Destroying() const { return f_destroying; }
  // The session the components work in: the process's current session here; a business class
  // answers its own.
  virtual std::string Module_Session_Id() const;

 protected:
  bool f_destroying = false;

 private:
  std::vector<std::unique_ptr<O_Component>> f_components;
};

// ---------------------------------------------------------------------------------------------
// Properties

using T_Init_Value_Event = std::function<void(O_Value& init_value)>;

class O_Abs_Property : public O_Component {
 public:
  explicit O_Abs_Property(O_Component* owner = nullptr);
  ~O_Abs_Property() override;

  // A property named P_Id with the type, field, key order and dictionary. The caller places it on a
  // data module (Insert_Component) or keeps it.
  template <typename T = O_Abs_Property>
  static std::unique_ptr<T> Create_New(O_Component* owner, std::int32_t order, std::string_view dict,
                                       std::string_view fld_name, T_Property_Type p_type,
                                       std::string_view p_id) {
    auto prop = std::make_unique<T>(owner);
    prop->Setup_New(order, dict, fld_name, p_type, p_id);
    return prop;
  }

  // --- the value buffers
  O_Value& Value() { return *f_value; }
  const O_Value& Value() const { return *f_value; }
  O_Value& Swap_Value() { return *f_swap_value; }
  const O_Value& Swap_Value() const { return *f_swap_value; }
  O_Value& Init_Value() { return *f_init_value; }
  const O_Value& Init_Value() const { return *f_init_value; }
  // Makes the value buffer a value object the caller keeps owning (a shared signature value); nil
  // gives the property its own buffer back.
  void Share_Value(O_Value* value);

  T_Property_Type Prop_Type() const { return f_prop_type; }
  // Stores the type, resets Lang_Mode to BILENGUAL and types the buffers (number, logic, date, memo,
  // text for every other type).
  void Prop_Type(T_Property_Type type);
  T_Language_Mode Lang_Mode() const { return f_lang_mode; }
  // Only text and memo properties take a mode other than BILENGUAL.
  void Lang_Mode(T_Language_Mode mode);
  T_Data_Type Data_Type() const { return f_value->Data_Type(); }
  virtual void Data_Type(T_Data_Type type);

  const std::string& Fld_Name() const { return f_fld_name; }
  void Fld_Name(std::string_view name);  // stored trimmed and upper-cased

  std::string Dict_Id;
  O_Dict* Dictionary() const { return f_dictionary; }
  // The bound dictionary's format when there is one, else the property's own.
  O_Format& Format();
  const O_Format& Format() const;
  O_Format& Own_Format() { return *f_format; }

  std::int32_t Size = 0;
  std::int32_t Dec = 0;
  T_Logic Saved = LOGIC_TRUE;
  std::int32_t Key_order = 0;  // 0 or less: no key
  T_Logic Is_Signature = LOGIC_FALSE;
  T_Logic Save2Dict_Trans = LOGIC_FALSE;
  std::string Control_Id;
  T_Control_Mode Ctrl_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  T_Logic Shown = LOGIC_TRUE;
  std::string Master_Class_Id;
  std::string Form_Id;
  std::string Search_Id;
  T_Class_Type Class_Type = T_Class_Type::PROPERTY_CLASS;
  T_Class_Struct Class_Struct = T_Class_Struct::PROPERTY_STRUCT;
  O_Plain_Object* OOwner = nullptr;  // not owned
  std::string Class_Id;

  // The change event of the value buffer.
  const T_Value_Event& OnChange() const { return f_on_change; }
  // Stores the event and hands it to the value buffer at once.
  virtual void OnChange(T_Value_Event event);
  // Hands the stored event to the value buffer again (after the buffer was replaced or copied into).
  void Attach_Change_Event() { f_value->OnChange = f_on_change; }
  T_Init_Value_Event init_event;

  // --- typed views of Value
  std::string AsText() const { return f_value->AsText(); }
  void AsText(std::string_view text) { f_value->AsText(text); }
  long double AsNum() const { return f_value->AsNum(); }
  void AsNum(long double number) { f_value->AsNum(number); }
  long long AsInt() const { return f_value->AsInt(); }
  void AsInt(long long number) { f_value->AsInt(number); }
  T_Logic AsLogic() const { return f_value->AsLogic(); }
  void AsLogic(T_Logic logic) { f_value->AsLogic(logic); }
  bool Asboolean() const { return f_value->Asboolean(); }
  void Asboolean(bool value) { f_value->Asboolean(value); }
  std::string AsDate() const { return f_value->AsDate(); }
  void AsDate(std::string_view date) { f_value->AsDate(date); }

  // Binds the dictionary (nil allowed): data type, a copy of its format, Size, Ctrl_Mode and
  // Master_Class_Id from it; then, with or without one, Init_Data.
  void Load_From_Dict(O_Dict* dict);
  // A text property designed with the value "0" starts empty; Init_Value takes a copy of Value.
  void Loaded() override;
  // Init_Value, an empty text first replaced by the format's adjusted form of it.
  O_Value& Adjusted_Init_Value();

  // init_event with Init_Value, then Value := Adjusted_Init_Value.
  virtual void Init_Data();
  // The same without the event.
  virtual void Init_Data_Value();
  // Copies the class id, type, Saved, the three buffers (Init_Value from P's Value), field,
  // dictionary id, key order, language mode and Is_Signature from P.
  virtual void Assign_Data(const O_Abs_Property& p);
  // Exchanges Value and Swap_Value.
  virtual void Swap();
  // Swap_Value := Value.
  virtual void Init_Swap_Value();
  T_Logic Data_Changed_From_Swap() const;
  // "1" when the text is an empty value (blanks, "-", ".", "/", "0", "\"), else whether Value equals
  // the adjusted initial value.
  T_Logic Empty_Data();

 protected:
  void Setup_New(std::int32_t order, std::string_view dict, std::string_view fld_name, T_Property_Type p_type,
                 std::string_view p_id);
  // Copies the value into the buffer keeping the buffer's own type.
  static void Copy_Keeping_Type(O_Value& target, const O_Value& source);

 private:
  std::unique_ptr<O_Value> f_own_value;
  O_Value* f_value;  // f_own_value, or a shared signature value
  std::unique_ptr<O_Value> f_swap_value;
  std::unique_ptr<O_Value> f_init_value;
  std::unique_ptr<O_Format> f_format;
  T_Property_Type f_prop_type = T_Property_Type::PROPERTY_ID;
  T_Language_Mode f_lang_mode = T_Language_Mode::BILENGUAL;
  std::string f_fld_name;
  O_Dict* f_dictionary = nullptr;  // not owned
  T_Value_Event f_on_change;
};

// The header property of a class.
class O_Property : public O_Abs_Property {
 public:
  explicit O_Property(O_Component* owner = nullptr) : O_Abs_Property(owner) {}
};

// A column of a detail part: one cell per detail row, rows counted from 0.
class O_Detail_Property : public O_Abs_Property {
 public:
  explicit O_Detail_Property(O_Component* owner = nullptr);
  ~O_Detail_Property() override;

  O_Cells_Data& Values() { return f_values; }

  O_Detailed_Attributes* Detailed_Attributes() const { return f_detailed_attributes; }
  // Stores the attributes; when they are bound to their detail part already, the property also
  // joins that part's columns.
  void Detailed_Attributes(O_Detailed_Attributes* attributes);

  // The row's current value / swap value; nil outside 0 .. Cells_Count - 1.
  O_Value* Get_Value(int row_no);
  O_Value* Get_Swap_Value(int row_no);
  std::string Get_AsText(int row_no);
  long double Get_AsNum(int row_no);
  long long Get_AsInt(int row_no);
  T_Logic Get_AsLogic(int row_no);
  bool Get_Asboolean(int row_no);
  std::string Get_AsDate(int row_no);
  void Set_AsText(int row_no, std::string_view text);
  void Set_AsNum(int row_no, long double number);
  void Set_AsInt(int row_no, long long number);
  void Set_AsLogic(int row_no, T_Logic logic);
  void Set_AsBoolean(int row_no, bool value);
  void Set_AsDate(int row_no, std::string_view date);

  int Cells_Count() const { return f_values.count(); }
  // Appends a cell whose two values are copies of the property's Value.
  void Add_Empty_Cell() { Add_Empty_Cells(1); }
  // Appends count such cells.
  void Add_Empty_Cells(int count);
  // A new cell of the column's type at the row (values as the property's Value); the caller fills it.
  O_Cell_Data* Insert_Cell(int row_no);
  // Removes and frees the row's cell; nothing outside the cells.
  void Delete_Cell(int row_no);

  // The base Init_Data, then every cell removed.
  void Init_Data() override;
  // Clears both values of every cell.
  void Init_Data_Value() override;
  void Assign_Data(const O_Abs_Property& p) override;
  // Exchanges current and swap value in every cell.
  void Swap() override;
  void Init_Swap_Value() override;
  using O_Abs_Property::Data_Type;
  void Data_Type(T_Data_Type type) override;
  void Notification(O_Component* removed) override;
  // Sets the type of the three buffers and of every cell.
  virtual void Set_Cells_Data_Type(T_Data_Type type);

  T_Logic Cell_Data_Changed_From_Swap(int row_no);
  using O_Abs_Property::Empty_Data;
  T_Logic Empty_Data(int row_no);
  // The first row whose current text equals v exactly; -1.
  int Value_Index(std::string_view v);
  // The sum of the rows, rounded to the format's decimals.
  long double Summed_Value();
  T_Strings asStringlist();
  void cells2stringlist(T_Strings& list);
  virtual void Adjust(O_Plain_Object* dtl) { (void)dtl; }

 private:
  O_Cells_Data f_values;
  O_Detailed_Attributes* f_detailed_attributes = nullptr;  // not owned
};

// The properties of a class in the order they were added; it frees none of them.
class O_Prop_List : public O_List {
 public:
  // Appends unless a property of the same component name is listed.
  void Add(O_Abs_Property* prop);
  // Case-blind on the trimmed name; nil.
  O_Abs_Property* Get(std::string_view prop_id) const;
  O_Abs_Property* Get_By_Fld_Name(std::string_view name) const;
  O_Abs_Property* Get_By_Control(std::string_view ctrl_id) const;
  O_Abs_Property* Get_Prop(int index) const;
  void Set_Prop(int index, O_Abs_Property* prop);
};

// ---------------------------------------------------------------------------------------------
// Attributes

// What a component may only be placed on.
inline constexpr std::string_view NOT_A_DATA_MODULE = "Either Parent Is NIL Or Not A TDataModule";

// A component that may only live in a data module; its constructor throws std::invalid_argument
// with NOT_A_DATA_MODULE otherwise.
class O_Custom_Attributes : public O_Component {
 public:
  explicit O_Custom_Attributes(O_Component* owner);
  T_Class_Type Class_Type = T_Class_Type::CLASS_CLASS;
  O_Plain_Object* OOwner = nullptr;  // not owned
};

class O_Abs_Class_Attributes : public O_Custom_Attributes {
 public:
  explicit O_Abs_Class_Attributes(O_Component* owner) : O_Custom_Attributes(owner) {}

  std::string Dict_Id;
  std::string Table_Info_name;
  // The owning business class's session.
  std::string session_id() const;
  // The bound table; else the registered table of Table_Info_name for the session; else the table of
  // Dict_Id's dictionary for the session.
  O_Table_Info* Table_Info() const;
  // Binds the table and, when it is not nil, takes its name.
  void Table_Info(O_Table_Info* table);

 private:
  O_Table_Info* f_table_info = nullptr;  // not owned
};

// The row event of a detail part: the row's state and its saved fields.
using T_Data_Row_Event = std::function<void(O_Row_Info* row_info, O_Flds& flds)>;
// An event that may refuse an operation by setting the answer to "0".
using T_Logic_Event = std::function<void(T_Logic& answer)>;
using T_Flds_Event = std::function<void(O_Flds& flds)>;

// A collection item naming a property of the master class.
class O_PropertyNameItem {
 public:
  std::string prop_Name;
  void Assign(const O_PropertyNameItem& source);
  // prop_Name, else the item's default ("O_PropertyNameItem").
  std::string Display_Name() const;
};

class O_PropertyNames {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  O_PropertyNameItem* GetItem(int index) const;
  // A new item named by its default display name followed by the number of items.
  O_PropertyNameItem& Add();
  // A new item of that name.
  O_PropertyNameItem& Add_Name(std::string_view name);
  void Assign(const O_PropertyNames& other);
  void Clear() { f_items.clear(); }

 private:
  std::vector<std::unique_ptr<O_PropertyNameItem>> f_items;
};

class O_PropertyItem {
 public:
  O_Detail_Property* Aproperty = nullptr;
  std::string Display_Name() const;
};

// A design-time view; adding to it registers nothing.
class O_Properties {
 public:
  explicit O_Properties(O_Detailed_Attributes* owner) : f_owner(owner) {}
  O_PropertyItem* Add(O_Detail_Property* prop) {
    (void)prop;
    return nullptr;
  }
  O_Detailed_Attributes* GetOwner() const { return f_owner; }

 private:
  O_Detailed_Attributes* f_owner;
};

// What a detail part offers its attributes component. The detail class implements it; the
// attributes forward their row operations to it.
class O_Detail_Link {
 public:
  virtual ~O_Detail_Link() = default;
  virtual int Rows_Count() = 0;
  virtual void Init_Data() = 0;
  virtual void Init_Rows_Info() = 0;
  virtual int Add_Empty_Row() = 0;
  virtual T_Result Del_From_Disk() = 0;
  virtual void Append_Detail(O_Detail_Link* other) = 0;
  virtual T_Logic Empty_Row(int row_no) = 0;
  // Adds the column unless one of its name is there already.
  virtual void Add_Detail_Column(O_Detail_Property* column) = 0;
};

// The description of one detail part, placed on a master business class.
class O_Detailed_Attributes : public O_Abs_Class_Attributes {
 public:
  explicit O_Detailed_Attributes(O_Component* owner);
  ~O_Detailed_Attributes() override;

  T_Logic_Event Before_Save;
  T_Logic_Event After_Save;
  T_Logic_Event Before_Delete;
  T_Logic_Event After_Delete;
  O_Property* Date_Prop = nullptr;
  O_Detail_Property* Counter_Col = nullptr;
  std::string Grid_Id;
  T_Data_Row_Event On_Save_Row;
  T_Data_Row_Event On_Delete_Row;
  T_Flds_Event KeyFldsEvent;
  T_Flds_Event Saved_Flds_Event;
  T_Logic Use_Distr = LOGIC_FALSE;
  // Replaces the key condition when the rows are read.
  std::string Sql_Retrieve_Filter;

  O_PropertyNames& KeyProperties() { return f_key_properties; }
  void KeyProperties(const O_PropertyNames& names) { f_key_properties.Assign(names); }
  O_PropertyNames& ExtraProperties() { return f_extra_properties; }
  void ExtraProperties(const O_PropertyNames& names) { f_extra_properties.Assign(names); }
  O_Properties& Properties() { return f_properties; }
  // Upper-cased names, filled by Loaded from KeyProperties and ExtraProperties.
  T_Strings Key_Properties;
  T_Strings Saved_Properties;

  void Loaded() override;
  void Notification(O_Component* removed) override;

  O_Detail_Link* Detail_Class() const { return f_detail_class; }
  void Detail_Class(O_Detail_Link* detail) { f_detail_class = detail; }

  // Forwarded to the bound detail part; 0 and nothing without one.
  int Rows_Count();
  void Init_Data();
  void Init_Rows_Info();
  int Add_Empty_Row();
  T_Result Del_From_Disk();
  void Append_Detail(O_Detailed_Attributes* d2);
  T_Logic Empty_Row(int row_no);

 private:
  O_PropertyNames f_key_properties;
  O_PropertyNames f_extra_properties;
  O_Properties f_properties{this};
  O_Detail_Link* f_detail_class = nullptr;  // not owned
};

}  // namespace zyl
