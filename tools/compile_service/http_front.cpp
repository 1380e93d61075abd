/*
 * Serves the compile service over cpp-httplib. bind() builds a plain or TLS server, sizes its
 * thread pool and limits, and installs the routes; serve() then runs it until stop(). Each
 * connection runs on one pool thread. Thread-local fields record when the connection started, how
 * many body bytes came in, and whether the logger wrote its line, so the routes and the logger can
 * time and measure it. POST /compile reads and checks the form, takes a slot from the JobGate and
 * runs the CompileJob.
 */
#include "http_front.h"

#include "form_body.h"
#include "json_reply.h"
#include "request_log.h"
#include "utf8_text.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Connections are one request each (no keep-alive), so a connection's start is its request's.
thread_local Clock::time_point connectionStart;
// Set by the logger. It stays false when the library drops a connection without replying, so
// enqueue logs that connection itself.
thread_local bool replied = false;
// Body bytes seen by the content reader, including those read past the limit and thrown away.
thread_local std::size_t requestBytes = 0;

// httplib's own pool, plus the bookkeeping every connection needs before the library sees it.
class ConnectionPool : public httplib::TaskQueue {
public:
    explicit ConnectionPool(std::size_t threads) : _pool(threads) {}

    void enqueue(std::function<void()> connection) override
    {
        _pool.enqueue([connection = std::move(connection)] {
            // Reset before each connection because pool threads are reused for later connections.
            connectionStart = Clock::now();
            replied = false;
            requestBytes = 0;
            connection();
            // A client cut off for sending too slowly gets no reply, but still a log line.
            if (!replied)
                request_log::write(request_log::format({{}, {}, 0, Clock::now() - connectionStart, requestBytes, 0},
                                                       std::chrono::system_clock::now()));
        });
    }
    void shutdown() override { _pool.shutdown(); }

private:
    httplib::ThreadPool _pool;
};

void reply(httplib::Response& response, int status, const std::string& output)
{
    response.status = status;
    response.set_content(json_reply::withOutput(output), "application/json; charset=utf-8");
}

void replyBusy(httplib::Response& response, const std::string& output, int retryAfterSeconds)
{
    reply(response, 503, output);
    // Retry-After, in seconds, tells the client when to ask again: 5 for a full queue, 10 while
    // draining.
    response.set_header("Retry-After", std::to_string(retryAfterSeconds));
}

// The status the log shows for a job stopped because its client left (no one reads the reply).
constexpr int clientClosed = 499;

// The connection a job watches for its client going away. A client that stops its run closes
// the connection, and its job would otherwise hold a slot until a limit ends it. Only direct
// HTTPS clients are watched: behind the proxy, the proxy holds the connection whatever the client
// does, and a plain HTTP client may close its sending side yet still wait for the reply.
int clientSocket(const httplib::Request& request)
{
    // SSL_get_fd gives the TLS connection's socket; -1 tells the job not to watch anything.
    return request.ssl ? SSL_get_fd(request.ssl) : -1;
}

std::string defaultText(int status, const std::string& path)
{
    switch (status) {
    case 400: return "[ERROR] The compile service could not read the request.";
    case 404: return "[ERROR] There is nothing at " + path + "; the compile service answers POST /compile.";
    case 413: return "[ERROR] The request is larger than the compile service accepts.";
    default: return "[ERROR] The compile service answered HTTP " + std::to_string(status) + ".";
    }
}

// A body somewhat over the limit is read to its end and thrown away, so that the client gets the
// 413 and its text: closing on unread data resets the connection and loses the reply. Past this,
// the client is not worth the bandwidth.
std::size_t drainLimit(const ServiceOptions& options)
{
    // With a limit of 100000 bytes, bodies up to 800000 bytes are read and dropped before the 413;
    // anything longer is refused outright.
    return options.bodyLimit * 8;
}

} // namespace

HttpFront::HttpFront(const ServiceOptions& options, const CompileJob& job, JobGate& gate)
    : _options(options), _job(job), _gate(gate)
{
}

HttpFront::~HttpFront() = default;

bool HttpFront::bind()
{
    if (_options.plainHttp) {
        _server = std::make_unique<httplib::Server>();
    } else {
        // The files are opened first only to report why they cannot be read, which is_valid below
        // cannot say.
        for (const std::string& path : {_options.certificatePath, _options.keyPath}) {
            if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
                std::fclose(file);
            } else {
                _error = "Cannot read " + path + ": " + std::strerror(errno);
                return false;
            }
        }
        auto secure = std::make_unique<httplib::SSLServer>(_options.certificatePath.c_str(), _options.keyPath.c_str());
        if (!secure->is_valid()) {
            _error = "Cannot use " + _options.certificatePath + " and " + _options.keyPath
                     + ": they are not a PEM certificate and its matching private key";
            return false;
        }
        _server = std::move(secure);
    }
    // With 4 jobs and a queue of 8 this gives 20 threads: 12 can be tied up by jobs while the
    // other 8 answer health checks and 503s.
    const std::size_t threads = _options.jobs + _options.queue + 8; // room to turn the overflow away with 503
    _server->new_task_queue = [threads] { return new ConnectionPool(threads); };
    // One request per connection keeps connectionStart accurate for the request it times.
    _server->set_keep_alive_max_count(1);
    _server->set_read_timeout(_options.readTimeout);
    _server->set_write_timeout(_options.readTimeout);
    // The library's own payload limit is the drain limit, not bodyLimit, so a moderately oversized
    // body is read through and answered with text.
    _server->set_payload_max_length(drainLimit(_options));
    _addRoutes();

    // Cleared so the message below quotes errno only when binding itself set it.
    errno = 0;
    // Port 0 lets the system choose, and bind_to_any_port returns the port chosen; -1 from either
    // branch marks a failure.
    _port = _options.port == 0 ? _server->bind_to_any_port(_options.host)
                               : (_server->bind_to_port(_options.host, _options.port) ? _options.port : -1);
    if (_port <= 0) {
        _error = "Cannot listen on " + _options.host + ":" + std::to_string(_options.port)
                 + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

void HttpFront::serve()
{
    _server->listen_after_bind();
}

void HttpFront::stop()
{
    _server->stop();
}

void HttpFront::_addRoutes()
{
    // The timeout counts from the connection's start, so time spent sending the headers and the
    // body both counts toward it.
    const auto tooSlow = [this] { return Clock::now() - connectionStart > _options.requestTimeout; };

    // Runs before any route, once the headers are in: a request whose headers alone took too long
    // gets 408 and never reaches a handler.
    _server->set_pre_routing_handler([tooSlow](const httplib::Request&, httplib::Response& response) {
        if (!tooSlow())
            return httplib::Server::HandlerResponse::Unhandled;
        reply(response, 408, "[ERROR] The request arrived too slowly; the compile service stopped waiting for it.");
        return httplib::Server::HandlerResponse::Handled;
    });

    _server->Get("/health", [this](const httplib::Request&, httplib::Response& response) {
        if (_gate.isDraining())
            return replyBusy(response, "[ERROR] The compile service is shutting down.", 10);
        response.set_content("{\"output\":\"ready\",\"running\":" + std::to_string(_gate.running())
                                 + ",\"waiting\":" + std::to_string(_gate.waiting()) + "}",
                             "application/json; charset=utf-8");
    });

    _server->Post("/compile", [this, tooSlow](const httplib::Request& request, httplib::Response& response,
                                              const httplib::ContentReader& readContent) {
        if (!form_body::isFormType(request.get_header_value("Content-Type")))
            return reply(response, 400, "[ERROR] The compile service takes a form (application/x-www-form-urlencoded) "
                                        "with the source in the field \"content\".");
        // A declared length past the drain limit is refused before any of the body is read.
        if (request.get_header_value_count("Content-Length") > 0
            && request.get_header_value<std::uint64_t>("Content-Length") > drainLimit(_options))
            return reply(response, 413, "[ERROR] The source is larger than the compile service accepts ("
                                            + std::to_string(_options.bodyLimit) + " bytes as a form).");
        std::string body;
        bool tooLarge = false;
        bool slow = false;
        // The reader keeps bytes only while the body fits bodyLimit. Once a chunk would overflow
        // it, tooLarge stays set and every later chunk is counted and dropped. With a limit of 100
        // and chunks of 60 and 50, the body stays at 60 bytes. Returning false stops the read once
        // the request has taken too long.
        const bool complete = readContent([&](const char* data, std::size_t length) {
            requestBytes += length;
            slow = tooSlow();
            tooLarge = tooLarge || body.size() + length > _options.bodyLimit;
            if (!tooLarge)
                body.append(data, length);
            return !slow;
        });
        // A 413 already in the response means the library stopped reading at its payload limit.
        // The size check comes first, so a read stopped for slowness after overflowing still
        // reports 413.
        if (tooLarge || response.status == 413)
            return reply(response, 413, "[ERROR] The source is larger than the compile service accepts ("
                                            + std::to_string(_options.bodyLimit) + " bytes as a form).");
        if (slow)
            return reply(response, 408, "[ERROR] The request arrived too slowly; the compile service stopped waiting for it.");
        if (!complete)
            return reply(response, 400, "[ERROR] The request's body did not arrive whole.");

        const form_body::Field content = form_body::find(body, "content");
        if (!content.value)
            return reply(response, 400, "[ERROR] " + content.problem);
        if (!utf8_text::isValid(*content.value))
            return reply(response, 400, "[ERROR] The source is not valid UTF-8 text.");

        // enter() may block here while the request waits in the queue; the thread is held, but no
        // job slot is.
        switch (_gate.enter()) {
        case JobGate::Admission::full:
            return replyBusy(response, "[ERROR] The compile service is busy. Try again in a few seconds.", 5);
        case JobGate::Admission::draining:
            return replyBusy(response, "[ERROR] The compile service is shutting down. Try again in a moment.", 10);
        case JobGate::Admission::admitted:
            break;
        }
        // Built only once the request is admitted. It leaves the gate on every way out of this
        // scope, a throw included, so each admitted request gives its slot back exactly once.
        struct Leave {
            JobGate& gate;
            ~Leave() { gate.leave(); }
        } leave{_gate};
        try {
            // No output means the client closed the connection; the 499 is only for the log, as
            // nobody reads it.
            if (const auto output = _job.run(*content.value, clientSocket(request)))
                reply(response, 200, *output);
            else
                reply(response, clientClosed, "[WARNING] The request was withdrawn; its job was stopped.");
        } catch (const std::exception& failure) {
            // CompileJob throws std::runtime_error when the service cannot do its part, and that
            // message reaches the client.
            reply(response, 500, std::string("[ERROR] The compile service failed: ") + failure.what());
        }
    });

    _server->set_error_handler(httplib::Server::Handler([](const httplib::Request& request, httplib::Response& response) {
        // Handlers that already set a body keep their own text; only bare library errors, such as
        // an unknown path, get defaultText.
        if (response.body.empty())
            reply(response, response.status, defaultText(response.status, request.path));
    }));

    _server->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        reply(response, 500, "[ERROR] The compile service failed while answering.");
    });

    _server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        replied = true;
        // The compile route reads through a content reader, which leaves request.body empty, so
        // the counted bytes are used instead.
        const std::size_t received = request.body.empty() ? requestBytes : request.body.size();
        request_log::write(request_log::format({request.method, request.path, response.status,
                                                Clock::now() - connectionStart, received, response.body.size()},
                                               std::chrono::system_clock::now()));
    });
}
