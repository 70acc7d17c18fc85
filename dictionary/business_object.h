#pragma once

// The business-object base class. O_Abs_Class is the root of every business class: a data module
// whose property components (properties.h) bind the object's values to dictionary entries and to
// the columns of one logical table. It gathers its properties at construction, binds each to its
// dictionary for the session's company, moves values between the properties and field records,
// builds the key of the current record, keeps the loaded state of every value for change
// detection, and answers which session, company, module and table it works on. Reading, saving and
// deleting are added by the classes above it (basic, detail, master and voucher classes).
//
// Construction runs in the order a designed data module needs, which C++ constructors cannot give
// (a virtual call in a constructor reaches only the class being built): the constructor only
// stores the owner and the session; Create() (or Create_Class<T>(...), which constructs and then
// creates) runs
//   1. Before_Create_Class  the lists and records every business object has;
//   2. Design               the components the class places on itself (what a designer placed);
//   3. Loaded               of every component, as after reading a stored definition;
//   4. After_Create_Class   the record's owner letter and current fields, then Load_Props, which
//                           gathers the properties and binds each to its dictionary.
// CreateNew() runs 1 and 4 only, for classes built without a design (the detail class).
//
// Ownership: the class owns its components (the properties among them) and its field records; the
// property list and the sub-object list only refer. A property added from outside without an owner
// is taken over by the class.
//
// Sessions: an empty session id means the process's current session in every look-up.
// User-interface thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "database/fields.h"
#include "database/sql_text.h"
#include "dictionary/properties.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/values.h"

namespace zyl {

class O_Dict;
class O_Table_Info;
class O_Abs_Class;

using T_Class_Event = std::function<void(O_Abs_Class& object)>;

class O_Abs_Class : public O_Data_Module {
 public:
  explicit O_Abs_Class(O_Component* owner = nullptr, std::string_view session_id = {});
  ~O_Abs_Class() override;

  // Constructs a business class and runs its creation (see the header comment).
  template <typename T, typename... Args>
  static std::unique_ptr<T> Create_Class(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    object->Create();
    return object;
  }
  // The same with the session stored before anything else runs.
  template <typename T, typename... Args>
  static std::unique_ptr<T> create_session_class(O_Component* owner, std::string_view session_id,
                                                 Args&&... args) {
    return Create_Class<T>(owner, session_id, std::forward<Args>(args)...);
  }

  // Before_Create_Class, Design, Loaded of every component, After_Create_Class.
  virtual void Create();
  // Before_Create_Class and After_Create_Class, without a design.
  void CreateNew();

  // --- identity
  T_Class_Type Class_Type = T_Class_Type::MASTER_CLASS;
  T_Class_Struct Class_Struct = T_Class_Struct::COMPOUND_STRUCT;
  T_Language Language = T_Language::ARABIC;
  std::string Dict_Id;
  std::string Form_Id;
  std::string Search_Id;
  T_Logic Connect2Form = LOGIC_FALSE;
  std::string table_Info_name;
  // The S_SERIAL of the current record; empty for a new one.
  std::string Record_Key;
  // "U" user record, "C" closed, "O" made by another part of the system, "S" system, or empty.
  std::string Rec_Owner;
  T_Logic Use_Distr = LOGIC_FALSE;

  T_Class_Event after_assign_session;
  T_Flds_Event Saved_Flds_Event;

  virtual std::string session_id() const;
  // A different id is stored and after_assign_session fires; the same id changes nothing.
  virtual void session_id(std::string_view id);
  std::string Module_Session_Id() const override { return session_id(); }

  virtual std::string Owner_Module_Id() const;
  void Owner_Module_Id(std::string_view id) { f_owner_module_id = std::string(id); }
  std::string Serial_Module_Id() const;
  void Serial_Module_Id(std::string_view id) { f_serial_module_id = std::string(id); }
  virtual std::string Get_Dict_Id() const;

  // The bound table; else the registered table of table_Info_name for the session; else the table
  // of Get_Dict_Id's dictionary.
  O_Table_Info* Table_Info() const;
  void Table_Info(O_Table_Info* table);
  // The company of the table's rows for the session; the session's company without a table.
  std::string Comp_Id() const;
  // The table's module, else Owner_Module_Id.
  std::string Module_Id() const;

  void Set_Owner_IS_System() { Rec_Owner = REC_OWNER_SYSTEM; }
  void Set_Owner_IS_Other() { Rec_Owner = REC_OWNER_OTHER; }
  void Set_rec_is_closed() { Rec_Owner = REC_OWNER_CLOSED; }
  void clear_Owner() { Rec_Owner.clear(); }

  // --- properties
  O_Prop_List& Properties() { return f_properties; }
  const O_Prop_List& Properties() const { return f_properties; }
  // Binds the property to its dictionary and lists it (once); nothing while the class is freed.
  // A property without an owner is taken over by the class.
  void Add(O_Abs_Property* prop);
  // The property of that name, else a new O_Property of the class with that name, type and field.
  O_Abs_Property* Add_prop(std::string_view name, T_Property_Type prop_type, std::string_view fld_name);
  // The session company's dictionary of the property's Dict_Id, loaded on first use, into the
  // property's Load_From_Dict (nil for an unknown id, which only initialises the value).
  void Load_Prop_From_Dict(O_Abs_Property* prop);
  // Rebinds the key property to the dictionary Main_Dict_Id-Post_Fix (or Main_Dict_Id_Post_Fix when
  // the session knows no dictionary of the first form), keeping its text.
  void Load_Dict_From_Main_Prop(std::string_view main_dict_id, O_Abs_Property* key_prop,
                                std::string_view dict_post_fix);
  virtual void Load_Dict_For_Main_Prop(O_Abs_Property* prop) { (void)prop; }
  O_Dict* get_dict(std::string_view d_id) const;

  O_Abs_Property* Get_Prop(std::string_view prop_id) const { return f_properties.Get(prop_id); }
  int Prop_Order(std::string_view prop_id) const;
  int Prop_Count() const { return f_properties.count(); }
  O_Abs_Property* Get_Key_Prop(std::int32_t prop_key_order) const;
  // The property's Empty_Data; "1" for an unknown name.
  T_Logic Empty_Prop(std::string_view prop_id) const;

  // --- sub-objects (referred to, matched by their component name)
  o_obj_list& Objects() { return f_objects; }
  O_Abs_Class* Get_Object(int index) const;
  O_Abs_Class* Get(std::string_view object_id) const;
  int Object_Count() const { return f_objects.count(); }

  // --- records
  O_Flds& Current_Flds() { return f_current_flds; }
  O_Flds& Saved_Flds() { return f_saved_flds; }
  // Empties the caller's extra fields (Saved_Flds) when a save ends, whatever way it ends.
  class T_Saved_Flds_Clearer {
   public:
    explicit T_Saved_Flds_Clearer(O_Flds& flds) : f_flds(flds) {}
    ~T_Saved_Flds_Clearer() { f_flds.clear_data(); }
    T_Saved_Flds_Clearer(const T_Saved_Flds_Clearer&) = delete;
    T_Saved_Flds_Clearer& operator=(const T_Saved_Flds_Clearer&) = delete;

   private:
    O_Flds& f_flds;
  };
  // The value of that column in the record last copied into the class; nil.
  O_Value* Current_Fld_Value(std::string_view fld_name);
  // A new record of the key fields in property order, master keys of a levelled dictionary first.
  virtual std::unique_ptr<O_Flds> Key_Flds();
  // "0": every property with a field name; otherwise every property saved. Then S_SERIAL.
  void Prop2Flds(T_Logic including_saved, O_Flds& flds);
  void class2Flds(T_Logic including_saved, O_Flds& flds) { Prop2Flds(including_saved, flds); }
  // Prop2Flds, then the fields of each compound sub-object.
  void copy_Class2Flds(T_Logic including_saved, O_Flds& flds);
  // Record_Key, the current fields, Rec_Owner and every property found in the record.
  void Copy_Flds2Class(const O_Flds& flds);
  // Saved_Flds_Event with the record.
  virtual void Add_Saved_Flds(O_Flds& flds);

  // --- state of the record
  virtual void Init_Data();
  virtual void Init_Rec_Info();
  virtual void Swap_Data();
  virtual void Init_Swap_Data();
  virtual T_Logic Swap_Data_Changed();

 protected:
  virtual void Before_Create_Class();
  // The components the class places on itself; nothing here.
  virtual void Design() {}
  virtual void After_Create_Class();
  // Every O_Property among the components, through Add.
  virtual void Load_Props();

 private:
  std::string f_session_id;
  O_Table_Info* f_table_info = nullptr;  // not owned
  // The registry's answer for table_Info_name, kept while the registry is as it was (Table_Info).
  mutable O_Table_Info* f_named_table = nullptr;  // not owned
  mutable std::uint64_t f_named_table_generation = 0;
  mutable std::string f_named_table_of;
  std::string f_owner_module_id;
  std::string f_serial_module_id;
  O_Prop_List f_properties;
  o_obj_list f_objects;
  O_Flds f_current_flds;
  O_Flds f_saved_flds;
};

// An update of a row a business object holds: exactly the row of that serial, which must still be
// there. RECORD_NOT_STORED ("Data is not exist") when it is gone, so a save that wrote nothing is
// never answered as saved; else the update's code.
inline constexpr T_Result RECORD_NOT_STORED = -1225;
T_Result Update_Own_Row(std::string_view session_id, const O_Table_Info* table, O_Flds& data,
                        std::string_view serial);

}  // namespace zyl
