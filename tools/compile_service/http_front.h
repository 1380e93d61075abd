#pragma once

#include "compile_job.h"
#include "job_gate.h"
#include "service_options.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

// The HTTP side: POST /compile and GET /health over cpp-httplib, every reply a JSON object
// with an "output" text, one log line per request, slow and oversized requests cut short.
class HttpFront {
public:
    HttpFront(const ServiceOptions& options, const CompileJob& job, JobGate& gate);
    ~HttpFront();

    // Loads the certificate and binds. On failure returns false and error() says why.
    bool bind();
    const std::string& error() const { return _error; }
    int port() const { return _port; }

    // Serves until stop(); then waits for every connection already accepted to be answered.
    void serve();
    // Stops accepting. Safe to call from another thread.
    void stop();

private:
    void _addRoutes();

    const ServiceOptions& _options;
    const CompileJob& _job;
    JobGate& _gate;
    std::unique_ptr<httplib::Server> _server;
    std::string _error;
    int _port = 0;
};
