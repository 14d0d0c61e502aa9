// The desktop program. Start-up lives in shell/Startup.
int main(int, char**)
{
    return 0;
}
