#include "ledger_reports/jvr_ref_search.h"

namespace zyl {

TS_GL_JVR_REF::TS_GL_JVR_REF(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_JVR_REF", "البحث عن رقم مستند", "Reference No. Search", "JVR_HEADER_TBL",
                      {{"REF_NO", "REF_NO", "", "رقم المستند", "Ref. No", 110},
                       {"TRANS_NO", "TRANS_NO", "", "رقم القيد", "Trans #", 90},
                       {"TRANS_DATE", "TRANS_DATE", "", "التاريخ", "Date", 90},
                       {"DESCR", "ANAME", "LNAME", "الوصف", "Description", 220},
                       {"JVR_TYPE", "JVR_TYPE", "", "اليومية", "JVR Type", 60}}) {}

}  // namespace zyl
