#pragma once

// WhatsApp messages through a messaging gateway's HTTP API: "<base>/<instance>/messages/chat" for a
// text, ".../messages/document" for a file (Base64 in the field "document"), each one form post with
// the gateway token in its body (web_request.h: https, TLS 1.2 or later, verified). Settings are the
// system parameters S_WHATS_PROVIDER_URL, S_WHATS_USER_ID and S_WHATS_TOKEN (the token stored sealed).
//
// Sent means a 2xx status; the reply lists the gateway's answer objects as "id=sent message" lines.
// Failures answer -1 with a reason that never holds the token.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr T_Result WHATS_MISSING_SETTINGS = -1108;

// The checks and the post (see the header comment). An attachment is sent when a file name is given
// and its content was read (a file of zero bytes is a document with an empty "document" field); a file
// name without content answers -1. 0 or -1, the reply or reason in `reply`.
T_Result Send_Whats_Message(std::string_view base_url, std::string_view instance_id, std::string_view token,
                            std::string_view receivers, std::string_view text, std::string_view file_name,
                            const std::optional<std::string>& content, std::string& reply);

// Through the session's settings as one set (the user's own rows when he keeps a gateway address, else
// the system's): WHATS_MISSING_SETTINGS when one is empty, -1 when the token cannot be opened on this
// workstation; a file given is read whole (-1 when it cannot be). A failure goes to the error log by
// its reason.
T_Result Send_Whats(std::string_view session_id, std::string_view receivers, std::string_view text,
                    std::string_view file_name);
// One send per file, in order, stopping at the first that fails (its code); 0 for none.
T_Result Send_Whats_Files(std::string_view session_id, std::string_view receivers, std::string_view caption,
                          const T_Strings& files);

// The gateway's JSON answer (one object, or an array of objects) as "id=sent message" lines, each
// ended by a line break; empty for an empty answer or one that is not such JSON.
std::string Parse_Whats_Reply(std::string_view answer);

}  // namespace zyl
