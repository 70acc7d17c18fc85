#pragma once

// `TS_GL_JVR_REF` (form id "S_GL_JVR_REF"): the journal vouchers' reference numbers, each with its
// voucher (number, date, description, JV type), ordered by reference; a choice hands back the
// reference. The criteria boxes that search it narrow it to their JV type (a bound literal).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ledger/gl_search_forms.h"
#include "platform/ui/keys.h"

namespace zyl {

class O_Control;
class o_preForm;

class TS_GL_JVR_REF : public TGL_Search_Form {
 public:
  explicit TS_GL_JVR_REF(platform::Component* owner);
};

// A criteria form's reference box searches the references of its JV type (`jvr_type` read when F5
// is pressed; nothing without a type), of its void vouchers only when asked.
void Search_JVR_Refs_Of_Type(O_Control& box, std::function<std::string()> jvr_type, bool void_only);
// F5 (no shift) in the focused one of the form's FROM_NUMBER and TO_NUMBER boxes, while the form's
// JV type has a numbering: the type's vouchers listed, the pick checked as a typed number. True
// when the key was taken.
bool Voucher_Number_Search_Key(o_preForm& form, std::uint16_t key, platform::ShiftState shift, bool has_numbering,
                               O_Control* from, O_Control* to, std::string_view jvr_type);

}  // namespace zyl
