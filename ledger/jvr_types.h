#pragma once

// JV types (JVR_TYPE_TBL) and their numbering. A JV type groups journal vouchers: it numbers them
// through a dictionary of its own, "JVR_" + type, derived from the voucher dictionary JVR, and has a
// menu item of the same id under the menu group "JVR" that opens the voucher form for it.
//
// TC_GL_JVR_Type keeps both in step with the type: saving a type writes (or rewrites) its numbering
// dictionary and its menu row in the same unit of work; deleting it removes both. Its rules before
// save are the ones the definition form applies to what the user types:
//  - names: an empty short name takes the description, an empty description the short name;
//  - the number width is 1 to 20 (-1215 for 0 or less, GL message 12 above 20); the prefix is
//    shorter than the width (GL message 2); the start number with the prefix fits the width
//    (-1211) and is kept in its integer form;
//  - the numbering type is "C" continuous, "Y" yearly or "P" periodical; only continuous numbering
//    takes a prefix; an opening-balance type is numbered continuously;
//  - the default cost centre and activity must exist;
//  - a type that already has vouchers keeps its numbering (type, start, prefix, zero padding,
//    width) and its opening flag, and may switch currencies on but not off (-1120);
//  - a type that has vouchers is never deleted (-1120).
//
// Get_JVR_Type_Dict_Id finds the numbering dictionary of a type: "JVR_" + type, or an older company's
// "JVR-" + type when the session has one.

#include <cstdint>
#include <string>
#include <string_view>

#include "ledger/gl_codes.h"

namespace zyl {

// The JV type's numbering dictionary id: "JVR-" + type when the session has that dictionary, else
// "JVR_" + type (the type trimmed and upper-cased).
std::string Get_JVR_Type_Dict_Id(std::string_view session_id, std::string_view jvr_type);

// The first (or last) voucher number of the JV type, of its void vouchers only when asked; empty
// when it has none.
std::string JVR_Range_End_No(std::string_view session_id, std::string_view jvr_type, bool last, bool void_only);
// The JV type has a voucher of that number (a void one when asked).
bool JVR_Number_Exists(std::string_view session_id, std::string_view jvr_type, std::string_view trans_no,
                       bool void_only);

// Counts the saves and deletes of JV types in this process: what a voucher keeps of its type's row
// is read again once the count moved.
std::uint64_t JVR_Types_Generation();

// The width rules of a type's numbers, each 0 when accepted.
T_Result Valid_JVR_Width(long double width);
T_Result Valid_JVR_Prefix(std::string_view prefix, long double width);
T_Result Valid_JVR_Start_No(std::string_view start_number, std::string_view prefix, long double width);

class TC_GL_JVR_Type : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

  std::string JVR_Type() const { return Code(); }

  T_Result Check_Before_Save() override;
  // Writes the numbering dictionary and the menu row of the type; 0 when both were written.
  T_Result Master_ClassAfter_Save();
  // Removes the numbering dictionary rows and the menu row of the type in the session's company.
  T_Result Master_ClassAfter_Delete();

 protected:
  void Design() override;
  void After_Create_Class() override;

 private:
  O_Property* Prop_On(const char* name, const char* field, T_Property_Type type, const char* dict = "",
                      std::int32_t key_order = 0);
};

}  // namespace zyl
