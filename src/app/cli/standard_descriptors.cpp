#include "app/cli/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/session/exit_status.h"

void HoldStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is `fd` itself since those below it are open by now.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held < 0) _exit(kExitFailure);
        if (held != fd) {
            if (::dup2(held, fd) < 0) _exit(kExitFailure);
            ::close(held);
        }
    }
}
