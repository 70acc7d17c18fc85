/*
 * Supplies the reference-number search window and the glue that lets criteria boxes open it or the
 * voucher picker. The box's filter is text built from the JV type at the moment of the search, so
 * it follows whatever type the form then holds.
 */
#include "ledger_reports/jvr_ref_search.h"

#include <utility>

#include "controls/data_control.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "ledger/jv_search_forms.h"
#include "ledger/jv_tables.h"

namespace zyl {

TS_GL_JVR_REF::TS_GL_JVR_REF(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_JVR_REF", "البحث عن رقم مستند", "Reference No. Search", "JVR_HEADER_TBL",
                      {{"REF_NO", "REF_NO", "", "رقم المستند", "Ref. No", 110},
                       {"TRANS_NO", "TRANS_NO", "", "رقم القيد", "Trans #", 90},
                       {"TRANS_DATE", "TRANS_DATE", "", "التاريخ", "Date", 90},
                       {"DESCR", "ANAME", "LNAME", "الوصف", "Description", 220},
                       {"JVR_TYPE", "JVR_TYPE", "", "اليومية", "JVR Type", 60}}) {}

void Search_JVR_Refs_Of_Type(O_Control& box, std::function<std::string()> jvr_type, bool void_only) {
  box.F_Search_ID = "S_GL_JVR_REF";
  box.Master_Table_Info(Registered_Table_By_Name(JVR_HEADER_TBL));
  // The callable is moved into the handler and lives as long as the box keeps it, so anything it
  // captures must last as long.
  box.F_Search_Query_Filter_Event = [jvr_type = std::move(jvr_type), void_only](O_CustomControl& control, O_Flds&) {
    const std::string type = jvr_type();
    // With type CASH and void_only set, the condition is A.JVR_TYPE = 'CASH', a filled REF_NO and
    // A.VOID = '1'. Without a type, 1 = 0 matches no row.
    control.F_SQL_Where = type.empty() ? std::string("1 = 0")
                                       : "A.JVR_TYPE = " + Sql_Literal(type) +
                                             " And A.REF_NO Is Not Null And A.REF_NO <> ''" +
                                             (void_only ? " And A.VOID = '1'" : "");
  };
}

bool Voucher_Number_Search_Key(o_preForm& form, std::uint16_t key, platform::ShiftState shift, bool has_numbering,
                               O_Control* from, O_Control* to, std::string_view jvr_type) {
  // The tests short-circuit, so the picker opens only for a plain F5 with a numbering present;
  // otherwise the key is left to the caller.
  return key == platform::vk::f(5) && shift.keys().empty() && has_numbering &&
         Pick_JVR_Into_Focused(form, {from, to}, jvr_type);
}

}  // namespace zyl
