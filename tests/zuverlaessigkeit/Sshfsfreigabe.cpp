// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Sshfsfreigabe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/zuverlaessigkeit/Programmlauf.h"

namespace folian::test {

namespace {

namespace fs = std::filesystem;

// The program `name` in PATH or in the system's folders (sshd lies in /usr/sbin); empty if none.
std::string programm(const std::string& name) {
    std::string pfade = std::getenv("PATH") ? std::getenv("PATH") : "";
    pfade += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::istringstream teile(pfade);
    for (std::string ordner; std::getline(teile, ordner, ':');) {
        const std::string datei = ordner + "/" + name;
        if (!ordner.empty() && ::access(datei.c_str(), X_OK) == 0) {
            return datei;
        }
    }
    return {};
}

Programmende ausfuehren(const std::string& prog, std::vector<std::string> argumente) {
    Programmaufruf aufruf;
    aufruf.argumente = std::move(argumente);
    aufruf.frist = std::chrono::milliseconds(20000);
    return ProgrammAusfuehren(prog, aufruf);
}

std::string lesen(const std::string& datei) {
    std::ifstream f(datei);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

// A port of 127.0.0.1 that is free at the moment.
int freierPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &laenge) == 0) {
        port = ntohs(a.sin_port);
    }
    ::close(s);
    return port;
}

bool erreichbar(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

}  // namespace

Sshfsfreigabe::Sshfsfreigabe(const std::vector<std::vector<std::string>>& einbindungen) {
    starten(einbindungen);
}

void Sshfsfreigabe::starten(const std::vector<std::vector<std::string>>& einbindungen) {
    if (::geteuid() != 0) {
        grund_ = "Nicht als root: der eigene ssh-Server und sshfs brauchen Root-Rechte.";
        return;
    }
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        grund_ = "/dev/fuse fehlt oder ist hier nicht nutzbar: kein FUSE, kein sshfs.";
        return;
    }
    ::close(fuse);
    const std::string sshd = programm("sshd");
    const std::string sshfs = programm("sshfs");
    const std::string keygen = programm("ssh-keygen");
    std::string aushaengen = programm("fusermount3");
    if (aushaengen.empty()) {
        aushaengen = programm("fusermount");
    }
    if (sshd.empty() || sshfs.empty() || keygen.empty() || aushaengen.empty() ||
        programm("ssh").empty()) {
        grund_ =
            "sshd, ssh, ssh-keygen, sshfs oder fusermount3 fehlt (Pakete openssh-server, "
            "sshfs, fuse3).";
        return;
    }

    char vorlage[] = "folian-sshfs-XXXXXX";
    const std::string muster = (fs::temp_directory_path() / vorlage).string();
    std::vector<char> name(muster.begin(), muster.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        grund_ = "Kein Ordner für den ssh-Server.";
        return;
    }
    ordner_ = name.data();
    freigabe_ = ordner_ + "/freigabe";
    fs::create_directory(freigabe_);
    for (const char* schluessel : {"rechner", "nutzer"}) {
        const Programmende e =
            ausfuehren(keygen, {"-q", "-t", "ed25519", "-N", "", "-f", ordner_ + "/" + schluessel});
        if (e.code != 0) {
            grund_ = "ssh-keygen: " + e.fehler;
            return;
        }
    }
    fs::copy_file(ordner_ + "/nutzer.pub", ordner_ + "/authorized_keys");
    // The server's directory for its unprivileged part (made by the package's service at boot).
    ::mkdir("/run/sshd", 0755);

    int port = 0;
    for (int versuch = 0; versuch < 3 && server_ < 0; ++versuch) {
        port = freierPort();
        std::ofstream(ordner_ + "/sshd_config")
            << "Port " << port << "\nListenAddress 127.0.0.1\n"
            << "HostKey " << ordner_ << "/rechner\n"
            << "PidFile none\nAuthorizedKeysFile " << ordner_ << "/authorized_keys\n"
            << "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
            << "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
            << "LogLevel ERROR\nSubsystem sftp internal-sftp\n";
        std::fflush(nullptr);
        const pid_t kind = ::fork();
        if (kind == 0) {
            const int log =
                ::open((ordner_ + "/sshd.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            const std::string konfig = ordner_ + "/sshd_config";
            ::execl(sshd.c_str(), sshd.c_str(), "-D", "-e", "-f", konfig.c_str(), nullptr);
            ::_exit(127);
        }
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool laeuft = true;
        while (!erreichbar(port) && laeuft) {
            if (::waitpid(kind, nullptr, WNOHANG) == kind ||
                std::chrono::steady_clock::now() > frist) {
                laeuft = false;
                ::kill(kind, SIGKILL);
                ::waitpid(kind, nullptr, WNOHANG);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (laeuft) {
            server_ = kind;
        }
    }
    if (server_ < 0) {
        grund_ = "Der eigene ssh-Server startet nicht: " + lesen(ordner_ + "/sshd.log");
        return;
    }
    {
        std::ifstream oeffentlich(ordner_ + "/rechner.pub");
        std::string art;
        std::string schluessel;
        oeffentlich >> art >> schluessel;
        std::ofstream(ordner_ + "/known_hosts")
            << "[127.0.0.1]:" << port << " " << art << " " << schluessel << "\n";
    }
    for (std::size_t i = 0; i < einbindungen.size(); ++i) {
        const std::string punkt = ordner_ + "/rechner" + std::to_string(i + 1);
        fs::create_directory(punkt);
        std::vector<std::string> argumente{"-o", "IdentityFile=" + ordner_ + "/nutzer",
                                           "-o", "UserKnownHostsFile=" + ordner_ + "/known_hosts",
                                           "-o", "StrictHostKeyChecking=yes",
                                           "-o", "BatchMode=yes",
                                           "-o", "ConnectTimeout=10",
                                           "-o", "port=" + std::to_string(port)};
        for (const std::string& option : einbindungen[i]) {
            argumente.insert(argumente.end(), {"-o", option});
        }
        argumente.push_back("root@127.0.0.1:" + freigabe_);
        argumente.push_back(punkt);
        const Programmende e = ausfuehren(sshfs, argumente);
        punkte_.push_back(punkt);
        eingebunden_.push_back(e.code == 0);
        if (e.code != 0) {
            grund_ = "sshfs bindet den Ordner nicht ein: " + e.fehler;
            return;
        }
    }
}

Sshfsfreigabe::~Sshfsfreigabe() {
    bool alleAusgehaengt = true;
    std::string aushaengen = programm("fusermount3");
    if (aushaengen.empty()) {
        aushaengen = programm("fusermount");
    }
    for (std::size_t i = 0; i < punkte_.size(); ++i) {
        if (!eingebunden_[i]) {
            continue;
        }
        bool ab = false;
        for (int versuch = 0; versuch < 20 && !ab; ++versuch) {
            ab = ausfuehren(aushaengen, {"-u", punkte_[i]}).code == 0;
            if (!ab) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        if (!ab) {
            ab = ausfuehren(aushaengen, {"-u", "-z", punkte_[i]}).code == 0;
        }
        alleAusgehaengt = alleAusgehaengt && ab;
    }
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
    // Never through a mount that stayed: that would remove the served files twice over.
    if (!ordner_.empty() && alleAusgehaengt) {
        std::error_code fehler;
        fs::remove_all(ordner_, fehler);
    }
}

}  // namespace folian::test
