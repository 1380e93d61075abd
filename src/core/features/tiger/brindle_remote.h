#pragma once

#include "features/feature.h"
#include "features/tiger/server_response.h"

#include <QUrl>

#include <chrono>

// Compiles a Tiger source file on the remote compile service and shows its reply. The output
// file keeps the previous run's text until the reply (or the failure) arrives.
class BrindleRemote : public Feature {
public:
    explicit BrindleRemote(std::chrono::milliseconds requestLimit = std::chrono::seconds(60));

    // additionalArguments: the source file first; further elements are ignored.
    QCoro::Task<RunResult> execute(std::shared_ptr<const Project> project, QStringList additionalArguments = {},
                                   std::shared_ptr<CancelToken> cancel = {}) const override;

    // One HTTPS POST of the source text as the form field "content". Throws QuillonError when
    // the service cannot be reached, does not answer within the request limit, or sends a reply
    // that is not a JSON object with a text "output". The status code is not looked at.
    QCoro::Task<ServerResponse> remoteCompile(QString source, std::shared_ptr<CancelToken> cancel = {}) const;

    // The build's configured endpoint, unless QUILLON_REMOTE_COMPILE_URL is set in the environment.
    static QUrl endpoint();

    // "content=" and the text as UTF-8 in form encoding: letters, digits and -._~ kept, space as
    // "+", every other byte as %XX in upper case.
    static QByteArray formBody(const QString& source);

private:
    std::chrono::milliseconds _requestLimit;
};
