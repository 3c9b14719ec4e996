# usage: Import-Module .ci/common.psm1
# The readers that the PowerShell scripts of .ci share, each reading as its
# namesake in common.sh does; tests/ci/readers.sh holds the two alike.

# Get-MarkdownBlock <file> <language> <n> [<heading>]: the text of the n-th
# fenced block of that language ("```<language>" to "```"), in the file or
# in its section "## <heading>"; nothing where there is none (markdown_block).
function Get-MarkdownBlock([string] $Path, [string] $Language, [int] $N, [string] $Heading) {
    $section = $false; $inside = $false; $k = 0
    # .NET reads UTF-8 wherever it runs, Windows PowerShell 5.1 too, but
    # from the process's folder: the path is resolved from PowerShell's.
    $lines = foreach ($line in [IO.File]::ReadAllLines((Resolve-Path -LiteralPath $Path).ProviderPath)) {
        if ($line.StartsWith('## ')) { $section = $line -ceq "## $Heading" }
        if ($inside -and $line -ceq '```') { break }
        if ($inside) { $line }
        if ((-not $Heading -or $section) -and $line -ceq "``````$Language" -and ++$k -eq $N) { $inside = $true }
    }
    if ($inside) { ($lines -join "`n") + "`n" }
}

Export-ModuleMember -Function Get-MarkdownBlock
