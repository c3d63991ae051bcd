/*
 * Turns an AuthError into its enumerator's name through the engine's type data, and a wire name
 * into an AuthError through a fixed table. The two are not inverses: AuthErrorName gives
 * "InvalidEmail", which ParseAuthError does not know and would turn into Failure.
 */
#include "backend/client/AuthError.h"

#include "engine/core/Type.h"

namespace vmag {

std::string AuthErrorName(AuthError kind) {
    return std::string(TypeOf<AuthError>().EnumeratorName(static_cast<int>(kind)));
}

AuthError ParseAuthError(std::string_view wireName) {
    using enum AuthError;
    // Built once, on the first call. The keys can be views because they point to literals, which
    // last for the whole run. Enumerators without a row, such as TooManyRequests, never come out
    // of here.
    static const std::map<std::string_view, AuthError> kinds = {
        {"ERROR_INVALID_CUSTOM_TOKEN", InvalidCustomToken},
        {"ERROR_INVALID_ACTION_CODE", InvalidActionCode},
        {"ERROR_CUSTOM_TOKEN_MISMATCH", CustomTokenMismatch},
        {"ERROR_INVALID_CREDENTIAL", InvalidCredential},
        {"ERROR_INVALID_EMAIL", InvalidEmail},
        {"ERROR_WRONG_PASSWORD", WrongPassword},
        {"ERROR_USER_MISMATCH", UserMismatch},
        {"ERROR_REQUIRES_RECENT_LOGIN", RequiresRecentLogin},
        {"ERROR_ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIAL", AccountExistsWithDifferentCredentials},
        {"ERROR_EMAIL_ALREADY_IN_USE", EmailAlreadyInUse},
        {"ERROR_CREDENTIAL_ALREADY_IN_USE", CredentialAlreadyInUse},
        {"ERROR_USER_DISABLED", UserDisabled},
        {"ERROR_USER_TOKEN_EXPIRED", UserTokenExpired},
        {"ERROR_USER_NOT_FOUND", UserNotFound},
        {"ERROR_INVALID_USER_TOKEN", InvalidUserToken},
        {"ERROR_OPERATION_NOT_ALLOWED", OperationNotAllowed},
        {"ERROR_WEAK_PASSWORD", WeakPassword},
        {"ERROR_INVALID_VERIFICATION_CODE", InvalidVerificationCode},
        {"ERROR_INVALID_VERIFICATION_ID", InvalidVerificationId},
        {"ERROR_SESSION_EXPIRED", SessionExpired},
        {"ERROR_QUOTA_EXCEEDED", QuotaExceeded},
        {"ERROR_NETWORK_REQUEST_FAILED", NetworkRequestFailed},
        {"ERROR_MISSING_EMAIL", MissingEmail},
        {"ERROR_SERVER_BUSY", ServerBusy},
    };
    const auto found = kinds.find(wireName);
    // The match is exact, case included. Names that other client code uses but the table lacks,
    // such as "ERROR_MALFORMED_ANSWER", end as Failure too.
    return found != kinds.end() ? found->second : Failure;
}

}  // namespace vmag
