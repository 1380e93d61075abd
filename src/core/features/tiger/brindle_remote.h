#pragma once

#include "features/feature.h"
#include "features/tiger/server_response.h"

#include <QUrl>

#include <chrono>

// Compiles a Tiger source file on the remote compile service and shows its reply. The output
// file keeps the previous run's text until the reply (or the failure) arrives. A reply with an
// error status, or one that says the run exited with another code than 0, makes a failed run
// whose untagged lines count as errors.
class BrindleRemote : public Feature {
public:
    explicit BrindleRemote(std::chrono::milliseconds requestLimit = std::chrono::seconds(60));

    // additionalArguments: the source file first (a regular file of at most 1 MB, read on a worker
    // thread); further elements are ignored.
    QCoro::Task<RunResult> execute(QString rootPath, QStringList additionalArguments = {},
                                   std::shared_ptr<CancelToken> cancel = {},
                                   std::shared_ptr<RunProgress> progress = {}) const override;

    // One HTTPS POST of the source text as the form field "content". Throws QuillonError when the
    // address is not https, the service cannot be reached, the whole reply has not arrived within
    // the request limit, the reply is cut short, or it is not a JSON object with a text "output".
    // An error status (400 and above) counts as the service's failure, in the response.
    QCoro::Task<ServerResponse> remoteCompile(QString source, std::shared_ptr<CancelToken> cancel = {}) const;

    // The "Compile service" setting (the build's endpoint by default), unless
    // QUILLON_REMOTE_COMPILE_URL is set in the environment.
    static QUrl endpoint();

    // "content=" and the text as UTF-8 in form encoding: letters, digits and -._~ kept, space as
    // "+", every other byte as %XX in upper case.
    static QByteArray formBody(const QString& source);

private:
    std::chrono::milliseconds _requestLimit;
};
