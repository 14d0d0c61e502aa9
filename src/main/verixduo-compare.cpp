// The command-line comparison. Its work lives in cli/.
int main(int, char**)
{
    return 0;
}
