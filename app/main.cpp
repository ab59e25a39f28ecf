/*
 * Turns the command line into an exit code: a parse error prints its reason and the usage to
 * stderr and gives 2, help goes to stdout and gives 0, otherwise the app's run decides.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const lf::CommandLine::Result parsed = lf::CommandLine::Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "limbforge: %s\n%s", parsed.error.c_str(),
                     lf::CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(lf::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    lf::App app(*parsed.options);
    app.SetExecutablePath(argc > 0 ? argv[0] : "");
    return app.Run();
}
