#pragma once

// Runs the quorvane executable as a child process: arguments, a script on standard input, a
// time limit; returns what it printed and how it ended. Header-only so that every test suite can
// use it without a library of its own.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace support {

struct RunRequest {
    std::vector<std::string> args;      // without the program name
    std::string script;                 // written to the child's standard input, which is then closed
    std::vector<std::string> env;       // extra NAME=VALUE entries on top of the test's environment
    std::vector<std::string> unsetEnv;  // names removed from the child's environment
    std::chrono::milliseconds timeout{60000};
    std::string program = QUORVANE_BINARY;
};

struct RunResult {
    int exitCode = -1;  // the exit status, or 128 + signal when the child was killed
    bool signaled = false;
    bool timedOut = false;  // killed by us after the time limit
    std::string out;
    std::string err;
};

namespace detail {

inline void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

inline std::vector<std::string> childEnvironment(const RunRequest& req) {
    std::vector<std::string> env;
    auto overridden = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for (const auto& u : req.unsetEnv)
            if (u == name) return true;
        for (const auto& e : req.env)
            if (e.substr(0, e.find('=')) == name) return true;
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e)
        if (!overridden(*e)) env.emplace_back(*e);
    for (const auto& e : req.env) env.push_back(e);
    return env;
}

}  // namespace detail

inline RunResult runQuorvane(const RunRequest& req) {
    RunResult result;
    // The child may exit before reading the whole script; a write to its closed pipe must come
    // back as EPIPE instead of killing the test.
    ::signal(SIGPIPE, SIG_IGN);

    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        result.err = std::string("pipe: ") + std::strerror(errno);
        return result;
    }

    // Everything the child needs is built before fork: after it only async-signal-safe calls.
    std::vector<std::string> argStore;
    argStore.push_back(req.program);
    argStore.insert(argStore.end(), req.args.begin(), req.args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = detail::childEnvironment(req);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        result.err = std::string("fork: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execve(argv[0], argv.data(), envp.data());
        static const char msg[] = "exec failed\n";
        [[maybe_unused]] auto ignored = ::write(2, msg, sizeof msg - 1);
        ::_exit(127);
    }

    detail::closeFd(in[0]);
    detail::closeFd(out[1]);
    detail::closeFd(err[1]);
    int toChild = in[1];
    int fromOut = out[0];
    int fromErr = err[0];
    ::fcntl(toChild, F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    if (req.script.empty()) detail::closeFd(toChild);

    const auto deadline = std::chrono::steady_clock::now() + req.timeout;
    char buf[65536];
    while (fromOut >= 0 || fromErr >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        int n = 0;
        if (toChild >= 0) fds[n++] = {toChild, POLLOUT, 0};
        if (fromOut >= 0) fds[n++] = {fromOut, POLLIN, 0};
        if (fromErr >= 0) fds[n++] = {fromErr, POLLIN, 0};
        const int ready = ::poll(fds, static_cast<nfds_t>(n), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < n && ready > 0; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == toChild) {
                const ssize_t w = ::write(toChild, req.script.data() + written, req.script.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                if (w < 0 && errno != EAGAIN && errno != EINTR) written = req.script.size();
                if (written >= req.script.size()) detail::closeFd(toChild);
                continue;
            }
            int& fd = fds[i].fd == fromOut ? fromOut : fromErr;
            std::string& sink = fds[i].fd == fromOut ? result.out : result.err;
            const ssize_t r = ::read(fd, buf, sizeof buf);
            if (r > 0)
                sink.append(buf, static_cast<std::size_t>(r));
            else if (r == 0 || (errno != EAGAIN && errno != EINTR))
                detail::closeFd(fd);
        }
    }
    detail::closeFd(toChild);
    detail::closeFd(fromOut);
    detail::closeFd(fromErr);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signaled = true;
        result.exitCode = 128 + WTERMSIG(status);
    }
    return result;
}

// The usual case: these arguments, this script.
inline RunResult runQuorvane(std::vector<std::string> args, std::string script) {
    RunRequest req;
    req.args = std::move(args);
    req.script = std::move(script);
    return runQuorvane(req);
}

}  // namespace support
