// A service that has to ask the server for access after login, and has no data before it is granted.
#pragma once

#include "net/service/base_service.hpp"

namespace mg::net {

template <class T, class Answer>
class AuthorizedService : public BaseService<T> {
public:
    bool IsAuthorized() const { return _isAuthorized; }

    // Neither counts the data as loaded nor starts the micro-services: that is left to the subclass.
    void InitServiceData() override { Authorize(); }

    virtual void OnServiceAuthorizationSuccess(const Answer&) {}
    virtual void OnServiceAuthorizationFailed(const Answer&) {}

protected:
    using BaseService<T>::BaseService;

    virtual void AuthorizeRequest(Callback<Answer> callback) = 0;
    virtual bool IsAuthorizationGrantResponse(const Answer& authzResponse) const = 0;

    void Authorize() {
        if (_isAuthorized) return;
        AuthorizeRequest([this](const Answer& answer) {
            _isAuthorized = IsAuthorizationGrantResponse(answer);
            _isAuthorized ? OnServiceAuthorizationSuccess(answer) : OnServiceAuthorizationFailed(answer);
        });
    }

private:
    bool _isAuthorized = false;
};

}  // namespace mg::net
