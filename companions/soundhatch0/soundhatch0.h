// The companion e-mail library: a mail with one attachment handed to the desktop's mail program.
//
// Programs load libsoundhatch0.so from their own folder and bind this function by name, so it
// has C linkage and plain arguments.
#pragma once

#include <cstdint>

extern "C" {

// Opens a new mail in the user's mail program (through xdg-email) with the subject, body and
// attachment, addressed to recipient when it is not empty; empty texts are left out. The window
// handle is not used. 1 when the mail program took the mail, 0 otherwise.
int32_t Qv0Service02(int32_t window, const char* recipient, const char* subject, const char* body,
                     const char* attachment);

using Qv0Service02Fn = int32_t(int32_t, const char*, const char*, const char*, const char*);
}
