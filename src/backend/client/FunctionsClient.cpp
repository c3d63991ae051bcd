#include "backend/client/FunctionsClient.h"

#include "backend/client/AuthClient.h"
#include "backend/client/Connection.h"
#include "backend/client/Json.h"

namespace vmag {

Task<FunctionReply> FunctionsClient::Call(const std::string& name, const FunctionRequest& request) const {
    return m_connection.Post("/functions/" + name, Serialize(ToObject(request)), m_auth.SessionToken())
        .Map([](const Task<std::string>& reply) { return TextMembers(ParseAnswer(reply.Result())); });
}

}  // namespace vmag
