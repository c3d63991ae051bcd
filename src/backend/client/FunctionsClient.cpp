#include "backend/client/FunctionsClient.h"

#include "backend/client/AuthClient.h"
#include "backend/client/Connection.h"
#include "backend/client/Json.h"

namespace vmag {

namespace {

// The status in a function's answer with which the server says that it was too busy to make the call.
constexpr int kBusyCode = 503;

}  // namespace

Task<FunctionReply> FunctionsClient::Call(const std::string& name, const FunctionRequest& request) const {
    return m_connection.Exchange("/functions/" + name, Serialize(ToObject(request)), m_auth.SessionToken())
        .Map([](const Task<BackendAnswer>& reply) {
            const Json answer = ParseAnswer(reply.Result().body);
            // Busy, the server did nothing that the function's answer could tell of: the call itself failed.
            if (const auto code = answer.find("code"); code != answer.end() && *code == kBusyCode) {
                throw BackendError(BackendError::kServerBusy, "The server is busy", reply.Result().retryAfterSeconds);
            }
            return TextMembers(answer);
        });
}

}  // namespace vmag
