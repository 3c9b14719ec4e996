# usage: Import-Module tests/ci/stand-ins/Windows.psm1 (PowerShell 7 on Linux)
# What Windows has and Linux lacks, for the Windows commands: NTFS's
# alternate data streams (the Mark of the Web, Zone.Identifier) as files
# named <file>:<stream> beside it; Unblock-File; Expand-Archive passing a
# zip's mark on to each file it unpacks, as Explorer's Extract All does; and
# a .exe started by path runs under Wine ($env:KNIGHTS_TOUR_WINE_RUN).

# <cmdlet> ... -Stream <name>: the stream's file; any other call goes to the cmdlet.
function Get-StreamArgument($arguments) {
    $at = [array]::IndexOf($arguments, '-Stream')
    if ($at -ge 0) { @{ Stream = $arguments[$at + 1]; Path = $arguments[[array]::IndexOf($arguments, '-LiteralPath') + 1] } }
}

function Set-Content {
    $stream = Get-StreamArgument $args
    if (-not $stream) { return Microsoft.PowerShell.Management\Set-Content @args }
    $value = $args[[array]::IndexOf($args, '-Value') + 1]
    Microsoft.PowerShell.Management\Set-Content -LiteralPath "$($stream.Path):$($stream.Stream)" -Value $value
}

function Get-Item {
    $stream = Get-StreamArgument $args
    if (-not $stream) { return Microsoft.PowerShell.Management\Get-Item @args }
    [pscustomobject] @{ FileName = $stream.Path; Stream = ':$DATA' }
    foreach ($file in Microsoft.PowerShell.Management\Get-ChildItem -Path "$($stream.Path):$($stream.Stream)") {
        [pscustomobject] @{ FileName = $stream.Path; Stream = $file.Name.Substring($file.Name.LastIndexOf(':') + 1) }
    }
}

function Unblock-File {
    param([string] $LiteralPath)
    Remove-Item -Force -LiteralPath "${LiteralPath}:Zone.Identifier" -ErrorAction SilentlyContinue
}

# PowerShell's own Expand-Archive is a function too: loaded first, and
# globally, so that it cannot load later and hide this one.
Import-Module Microsoft.PowerShell.Archive -Global
function Expand-Archive {
    param([string] $LiteralPath, [Parameter(Position = 0)] [string] $DestinationPath)
    Microsoft.PowerShell.Archive\Expand-Archive -LiteralPath $LiteralPath -DestinationPath $DestinationPath
    $mark = "${LiteralPath}:Zone.Identifier"
    if (Test-Path -LiteralPath $mark) {
        foreach ($file in Microsoft.PowerShell.Management\Get-ChildItem -Recurse -File -LiteralPath $DestinationPath) {
            Copy-Item -LiteralPath $mark -Destination "$($file.FullName):Zone.Identifier"
        }
    }
}

$ExecutionContext.InvokeCommand.PreCommandLookupAction = {
    param($name, $lookup)
    if ($name -like '*.exe' -and $name -match '[\\/]') {
        $lookup.CommandScriptBlock = { $input | & $env:KNIGHTS_TOUR_WINE_RUN $name.Replace('\', '/') @args }.GetNewClosure()
        $lookup.StopSearch = $true
    }
}
