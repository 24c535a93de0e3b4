"""What /proc says of a running process, for the measuring scripts of bench/."""


def resident_kib(pid):
    """Resident memory (VmRSS) in KiB; 0 once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return 0
